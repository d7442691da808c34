// Names outside ASCII on Linux: the file name keeps the first 24 characters as the file system
// spells them, while what goes inside the preset is the Windows-1252 form a Western Windows
// would write for the same name.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "convert/conversion.h"
#include "convert/text_encoding.h"
#include "float_bits.h"
#include "recording_sink.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

// The name field fills bytes 28 to 55, right before the parameters, so a whole file is 28 + 28 +
// 1024 * 4 = 4152 bytes.
constexpr std::size_t kProgramNameOffset = 28;
constexpr std::size_t kProgramNameSize = 28;

struct NameCase {
    const char* label;
    std::string baseName;
    std::string fileName;     // what lands in the export folder
    // Cut at 27 characters rather than the file name's 24, with '?' for each character
    // Windows-1252 lacks: the 28 characters of the Cyrillic name leave 27 here and 24 before the
    // extension.
    std::string programName;  // the program name field up to its first zero byte
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase; a failure then shows the label instead of the raw bytes of the struct.
void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class LinuxNameEncoding : public testing::TestWithParam<NameCase> {};

TEST_P(LinuxNameEncoding, FileNameKeepsCharactersAndThePresetHoldsWindows1252) {
    const NameCase& c = GetParam();
    test::TempFolder folder;
    ParameterImage working{};
    test::RecordingSink sink;
    std::istringstream patch(test::makePatch());
    const ConversionJob job{"", folder.path().string(), c.baseName, true};
    const ConversionResult result = convertPatch(working, ParameterImage{}, patch, job, sink);
    ASSERT_TRUE(result.converted()) << result.failure->text;

    EXPECT_EQ(folder.listing(), c.fileName);
    const std::string preset = test::readFile(folder.file(c.fileName));
    // Must end the test on a mismatch, since substr below throws when its start lies past the end.
    ASSERT_EQ(preset.size(), 4152u);
    std::string field(c.programName);
    // Padding to all 28 bytes checks the tail as well: "Warm Pad" must be followed by 20 zeros, a
    // 27-character name by a single one.
    field.resize(kProgramNameSize, '\0');
    EXPECT_EQ(preset.substr(kProgramNameOffset, kProgramNameSize), field);
    // The conversion leaves the same name in the caller's image, one character per parameter. Past
    // its end the bits must be exactly zero, which no character gives: even byte 0 encodes to a
    // nonzero value.
    for (std::size_t k = 0; k < static_cast<std::size_t>(kNameText.count); ++k) {
        const std::uint32_t expected = k < c.programName.size()
                                           ? test::bitsOf(encodedCharacter(static_cast<unsigned char>(c.programName[k])))
                                           : 0u;
        EXPECT_EQ(test::bitsOf(working[static_cast<std::size_t>(kNameText.first) + k]), expected) << "character " << k;
    }
}

// Windows-1252 bytes are spelled as escapes; the file names as the UTF-8 that Linux keeps.
INSTANTIATE_TEST_SUITE_P(
    Names, LinuxNameEncoding,
    testing::Values(
        NameCase{"Ascii", "Warm Pad", "Warm Pad.fxp", "Warm Pad"},
        NameCase{"Cyrillic", "Тёплый бас с длинным хвостом", "Тёплый бас с длинным хво.fxp",
                 "?????? ??? ? ??????? ??????"},
        NameCase{"Emoji", "🎹 Keys 🎸", "🎹 Keys 🎸.fxp", "? Keys ?"},
        NameCase{"Accented", "Mélodie très douce numéro un", "Mélodie très douce numér.fxp",
                 "M\xE9lodie tr\xE8s douce num\xE9ro u"},
        NameCase{"EuroAndQuotes", "“Euro” €uro", "“Euro” €uro.fxp", "\x93" "Euro\x94 \x80uro"},
        NameCase{"Latin1BytesNotUtf8", "Caf\xE9 cr\xE8me", "Caf\xE9 cr\xE8me.fxp", "Caf\xE9 cr\xE8me"},
        NameCase{"Exactly24Characters", "Grüne Wiese am Morgen 24", "Grüne Wiese am Morgen 24.fxp",
                 "Gr\xFCne Wiese am Morgen 24"},
        NameCase{"TwentyThreeAndOneTwoByte", "Strings for the big café", "Strings for the big café.fxp",
                 "Strings for the big caf\xE9"},
        NameCase{"TwentyFourAndOneTwoByteMore", "Strings for the big cafés", "Strings for the big café.fxp",
                 "Strings for the big caf\xE9s"},
        NameCase{"DeviceNameGetsAnUnderscore", "con", "con_.fxp", "con"}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST(PresetFolderText, IsTheWindows1252FormOfTheFolder) {
    ParameterImage working{};
    test::RecordingSink sink;
    std::istringstream patch(test::makePatch());
    const ConversionJob job{"", "/home/jürgen/Ordner für Presets", "Bass", false};
    ASSERT_TRUE(convertPatch(working, ParameterImage{}, patch, job, sink).converted());
    // The escapes may run straight into the next letter only because 'r' is no hexadecimal digit;
    // before a digit or a letter from a to f the literal has to be split.
    const std::string expected = "/home/j\xFCrgen/Ordner f\xFCr Presets";
    // The folder has 31 characters but 33 bytes in UTF-8. Storing the UTF-8 bytes would give each
    // "ü" two parameters and shift all that follows, so this loop would fail from there on.
    for (std::size_t k = 0; k < static_cast<std::size_t>(kFolderText.count); ++k) {
        const std::uint32_t stored = test::bitsOf(working[static_cast<std::size_t>(kFolderText.first) + k]);
        const std::uint32_t wanted =
            k < expected.size() ? test::bitsOf(encodedCharacter(static_cast<unsigned char>(expected[k]))) : 0u;
        EXPECT_EQ(stored, wanted) << "character " << k;
    }
}

}  // namespace
}  // namespace murik
