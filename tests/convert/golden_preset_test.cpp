/*
 * Converts one patch that fills every field and pins the preset that comes out. Golden does the
 * conversion and the encoding in its constructor, and the tests look at the result from three
 * sides: a digest of all bytes, the list of flagged fields, and single parameters with values
 * worked out by hand. The digest notices any change but cannot say where; the single values help
 * to find it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "convert/default_image.h"
#include "convert/preset_writer.h"
#include "recording_sink.h"
#include "tests/support/patch_builder.h"
#include "convert/sha256.h"

namespace murik {
namespace {

// Every field holds a different line that every reader kind accepts: whole part k mod 7, one
// decimal k mod 10, and " false" after it in even fields, so neighbouring switches differ. A few
// routes get targets that the kinds translate.
std::map<int, std::string> goldenFields() {
    std::map<int, std::string> fields;
    // Field 187 gives "5.7", since 187 mod 7 is 5 and 187 mod 10 is 7; field 184 gives "2.4
    // false".
    for (int k = 1; k <= 493; ++k)
        fields[k] = std::to_string(k % 7) + "." + std::to_string(k % 10) + (k % 2 == 0 ? " false" : "");
    const std::map<int, std::string> routes = {{353, "143"}, {354, "154"}, {355, "160"},
                                               {356, "100"}, {370, "2"},   {411, "1"}};
    // Must follow the loop, as it replaces lines the loop has set.
    for (const auto& [field, line] : routes) fields[field] = line;
    return fields;
}

struct Golden {
    Golden() {
        std::istringstream patch(test::makePatch(goldenFields(), "\r\n"));
        ConversionJob job;
        job.exportFolder = "C:\\Presets\\Murik";
        job.presetName = "Golden Pad with a long name";
        // Nothing goes to disk, so the Windows folder serves on any system. Its text still
        // matters: folder and preset name are stored in the preset, and changing either changes
        // the digest.
        job.writePreset = false;
        result = convertPatch(working, makeDefaultImage(), patch, job, sink);
        // Encodes the image that convertPatch has just filled, so it has to come second.
        bytes = encodePreset(working, job.presetName);
    }

    // The big-endian float stored for a parameter.
    std::uint32_t storedBits(int parameter) const {
        // Parameter 0 starts at byte 56 and each takes four bytes, so parameter 11 is at 56 + 44 =
        // 100.
        const std::size_t at = 56 + 4 * static_cast<std::size_t>(parameter);
        return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
               std::uint32_t{bytes[at + 3]};
    }

    ParameterImage working{};
    test::RecordingSink sink;
    ConversionResult result;
    PresetBytes bytes{};
};

TEST(GoldenPreset, IsPinnedByteForByte) {
    const Golden golden;
    // The message is evaluated only when the assertion fails, so the failure is not dereferenced
    // after a success.
    ASSERT_TRUE(golden.result.converted()) << golden.result.failure->text;
    EXPECT_EQ(sha256(std::string(golden.bytes.begin(), golden.bytes.end())),
              "969dca0733dc73aaebaef0cf6b1a00e3ca285c40bfcd0b68401861278f509524");
}

TEST(GoldenPreset, FlagsExactlyTheSteppedFieldsBeyondTheirRange) {
    const Golden golden;
    std::vector<int> flagged;
    // The fields are compared in the order they were reported, not sorted first.
    for (const Diagnostic& diagnostic : golden.sink.seen) {
        EXPECT_EQ(diagnostic.code, 2);
        flagged.push_back(diagnostic.field);
    }
    // 200: 4 by 2; 244: 6 by 3; 271: 5 by 3; 335: 6 by 5; 341: 5 by 2.
    EXPECT_EQ(flagged, (std::vector<int>{200, 244, 271, 335, 341}));
}

struct Checked {
    int parameter;
    // The float's bit pattern, so that a difference in the last place fails too; 0x3F800000 is
    // 1.0.
    std::uint32_t bits;
    const char* why;
};

class GoldenValues : public testing::TestWithParam<Checked> {};

// Worked out by hand from the field lines, not by this converter.
TEST_P(GoldenValues, HoldWhatTheFieldsSay) {
    // Static, so the cases run in one process share a single conversion; they only read from it.
    static const Golden golden;
    EXPECT_EQ(golden.storedBits(GetParam().parameter), GetParam().bits) << GetParam().why;
}

// The preset name has 27 characters, one to a parameter from 210 to 236, which puts the closing 0
// at 237. Parameter 293 is there for the opposite reason: no field reaches it, so it must keep its
// default.
INSTANTIATE_TEST_SUITE_P(
    Parameters, GoldenValues,
    testing::Values(Checked{11, 0x3F800000, "field 1 \"1.1\": switch on"},
                    Checked{263, 0x3E884965, "selector 6 (field 6), entry 6 (field 13): group 92"},
                    Checked{67, 0x00000000, "field 184 \"2.4 false\": switch off"},
                    Checked{69, 0x40933333, "field 186 \"4.6 false\": 4.6"},
                    Checked{295, 0x40233333, "field 187 \"5.7\": 5 gives 2.55"},
                    Checked{297, 0x3D08FD6F, "field 189 \"0.9\": 0.1 / 2.99"},
                    Checked{364, 0x3ED0369E, "field 249 on: field 251 \"6.1\" gives (6 + 0.1) / 15"},
                    Checked{441, 0x3F4CABDE, "target 143 with kind 2: 159"},
                    Checked{442, 0x3F75D652, "target 154 with kind 1: 191"},
                    Checked{443, 0x3EAA10FB, "target 160: 66"},
                    Checked{444, 0x3F020EEC, "target 100: 101"},
                    Checked{352, 0x3F800000, "always 1.0"},
                    Checked{128, 0x3E87015A, "folder text 'C'"},
                    Checked{210, 0x3E8F016E, "name text 'G'"},
                    Checked{237, 0x00000000, "name text ends with 0"},
                    Checked{563, 0x40533333, "field 493 \"3.3\""},
                    Checked{293, 0x3F000000, "unmapped: the default 0.5 stays"}));

}  // namespace
}  // namespace murik
