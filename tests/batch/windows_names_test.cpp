/*
 * Tests the file name a preset gets when Windows could not hold the patch's own name. A table
 * checks nameWindowsHolds alone; then presetPath and whyWindowsRenamed are checked for the path
 * they give and the reason told for it. Last, a library made on disk goes through scanFolder and
 * runLibrary. That part needs a file system which accepts the characters Windows refuses, so it is
 * skipped where the separator is not '/'.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/library_run.h"
#include "convert/default_image.h"
#include "convert/preset_path.h"
#include "convert/windows_names.h"
#include "platform/files.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

namespace fs = std::filesystem;

struct NameCase {
    // Becomes the end of the test's name, where gtest takes only letters, digits and underscores,
    // and each label once.
    const char* label;
    std::string name;
    std::string held;
};

class NamesWindowsHolds : public testing::TestWithParam<NameCase> {};

TEST_P(NamesWindowsHolds, RefusedCharactersBecomeAnUnderscore) { EXPECT_EQ(nameWindowsHolds(GetParam().name), GetParam().held); }

// The control characters tried, 0x01 to 0x1F, are replaced, but 0x7F is held. A device name is
// known in lower case too and gets its underscore before the extension: "con.old" becomes
// "con_.old". "CON?" gets just one underscore, as the replacement already makes it "CON_", which
// is no device.
INSTANTIATE_TEST_SUITE_P(
    Names, NamesWindowsHolds,
    testing::Values(NameCase{"EveryRefusedCharacter", R"(a<b>c:d"e/f\g|h?i*j)", "a_b_c_d_e_f_g_h_i_j"},
                    NameCase{"Colon", "Lead:Colon?", "Lead_Colon_"},
                    NameCase{"PipeAndStar", "pipe|star*", "pipe_star_"},
                    NameCase{"Backslash", "back\\slash", "back_slash"},
                    NameCase{"FirstControlCharacter", "a\x01z", "a_z"},
                    NameCase{"TabAndNewLine", "a\tb\nc", "a_b_c"},
                    NameCase{"LastControlCharacter", "a\x1Fz", "a_z"},
                    NameCase{"DeleteIsHeld", "a\x7Fz", "a\x7Fz"},
                    NameCase{"SpaceIsHeld", "Warm Pad", "Warm Pad"},
                    NameCase{"AccentsAndCyrillicAreHeld", "\xC3\x89lan \xD0\x96", "\xC3\x89lan \xD0\x96"},
                    NameCase{"BytesThatAreNoUtf8AreHeld", "a\xE9z", "a\xE9z"},
                    NameCase{"DeviceNameGetsItsUnderscore", "con.old", "con_.old"},
                    NameCase{"DeviceNameAfterAReplacementIsAFile", "CON?", "CON_"},
                    NameCase{"Empty", "", ""}),
    [](const auto& tested) { return std::string(tested.param.label); });

TEST(PresetPath, ANameWindowsCannotHoldIsWrittenWithUnderscoresAndSaysSo) {
    const std::string folder = std::string("out") + platform::pathSeparator();
    const PresetPath preset = presetPath("out", "Lead:Colon?");
    EXPECT_EQ(preset.fileName, "Lead_Colon_.fxp");
    EXPECT_EQ(preset.renamedFrom, folder + "Lead:Colon?.fxp");
    EXPECT_EQ(whyWindowsRenamed(preset.renamedFrom), "a name Windows cannot hold");
    EXPECT_EQ(whyWindowsRenamed(presetPath("out", "CON").renamedFrom), "a device name on Windows");
    // a mirrored folder renamed, below an export folder that is itself a device's name
    const char sep = platform::pathSeparator();
    EXPECT_EQ(whyWindowsRenamed(std::string("aux") + sep + "CON" + sep + "Pad.fxp"), "a device name on Windows");
    // Were the export folder's "aux" to count, the reason here would be a device name; it has to
    // come from the folder below.
    EXPECT_EQ(whyWindowsRenamed(std::string("aux") + sep + "a?b" + sep + "Pad.fxp"), "a name Windows cannot hold");
}

// A library that only Linux can hold: names with characters Windows refuses, a subfolder whose
// name ends in a backslash, and beside it a file whose name is that folder's name and a file's.
class NamesOnlyLinuxHolds : public ::testing::Test {
protected:
    void SetUp() override {
        if (platform::pathSeparator() != '/') GTEST_SKIP() << "no Windows file system holds these names";
        fs::create_directory(patches.path() / "sub\\");
        // On Linux a backslash is an ordinary character: "sub\/inner.repatch" is a file in the
        // folder "sub\", and "sub\inner.repatch" is a file beside that folder. Code that split
        // paths at backslashes would mix up the two.
        for (const char* name : {"back\\slash.repatch", "Lead:Colon?.repatch", "pipe|star*.repatch",
                                 "sub\\/inner.repatch", "sub\\inner.repatch"})
            test::writeFile(patches.file(name), test::makePatch({}));
    }

    std::vector<SourceOutcome> convertLibrary() {
        std::vector<LibrarySource> sources;
        ScanTally tally;
        EXPECT_TRUE(scanFolder(platform::fromPath(patches.path()), "", true, sources, tally));
        class Quiet final : public LibraryRunListener {
            bool carryOn(std::size_t, std::size_t) override { return true; }
            void diagnostic(const std::string&, const Diagnostic&) override {}
            void fileDone(const SourceOutcome&, std::size_t, std::size_t) override {}
        } quiet;
        const ParameterImage defaults = makeDefaultImage();
        ParameterImage working{};
        return runLibrary(sources, {out(""), false}, working, defaults, quiet);
    }

    std::string out(const std::string& relative) const {
        return relative.empty() ? platform::fromPath(presets.path()) : presets.file(relative);
    }

    test::TempFolder patches;
    test::TempFolder presets;
};

// The program name field of a preset, where its patch's name is.
std::string programName(const std::string& preset) {
    const std::string bytes = test::readFile(preset);
    // The name starts at byte 28 and ends at the first NUL after it: for "inner" the NUL is at 33,
    // and 33 - 28 gives its 5 characters.
    return bytes.substr(28, bytes.find('\0', 28) - 28);
}

TEST_F(NamesOnlyLinuxHolds, EachSourceConvertsOnceUnderANameWindowsHolds) {
    struct Expected {
        std::string source, preset, renamedFrom, programName;
    };
    // The rows follow the order of the outcomes, where "back" comes before "Lead" and the
    // subfolder's file comes last. The program name keeps the refused characters, since only the
    // path is changed.
    const Expected expected[] = {
        {"back\\slash.repatch", "back_slash.fxp", "back\\slash.fxp", "back\\slash"},
        {"Lead:Colon?.repatch", "Lead_Colon_.fxp", "Lead:Colon?.fxp", "Lead:Colon?"},
        {"pipe|star*.repatch", "pipe_star_.fxp", "pipe|star*.fxp", "pipe|star*"},
        {"sub\\inner.repatch", "sub_inner.fxp", "sub\\inner.fxp", "sub\\inner"},
        {"sub\\/inner.repatch", "sub_/inner.fxp", "sub\\/inner.fxp", "inner"},
    };
    const std::vector<SourceOutcome> outcomes = convertLibrary();
    ASSERT_EQ(outcomes.size(), std::size(expected));
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(outcomes[i].source, patches.file(e.source));
        ASSERT_TRUE(outcomes[i].converted()) << e.source;
        EXPECT_EQ(outcomes[i].preset, out(e.preset));
        // Asserted rather than expected, because the lines below reach through placement.
        ASSERT_TRUE(outcomes[i].renamed()) << e.source;
        EXPECT_EQ(outcomes[i].placement->wantedPath, out(e.renamedFrom));
        // "sub_inner.fxp" and "sub_/inner.fxp" do not meet, so no rename here may be put down to a
        // name taken in the run.
        EXPECT_NE(outcomes[i].placement->change, NameChange::takenInRun) << e.source;
        EXPECT_EQ(programName(out(e.preset)), e.programName);
    }
    // The listing names the folder sub_ but not the preset in it, which programName has read
    // above.
    EXPECT_EQ(presets.listing(), "Lead_Colon_.fxp back_slash.fxp pipe_star_.fxp sub_ sub_inner.fxp");
}

}  // namespace
}  // namespace murik
