/*
 * Checks how presets get file names that clash neither with each other nor with files already in
 * the export folder. For each source in run order a test asks nameFor for a name and then calls
 * take to claim it, and the next answer depends on what was claimed. StandingInMemory plays the
 * export folder: it holds the files that stand there before the run and records which folders were
 * asked for. The first table starts from empty folders, the second from folders with older presets
 * and foreign files.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "batch/preset_names.h"
#include "standing_in_memory.h"
#include "tests/support/naming_cases.h"

namespace murik {
namespace {

using test::NamingCase;

class PresetNameCases : public testing::TestWithParam<NamingCase> {};

// Each preset's folder: the export folder "o" or one below it.
std::string folderOf(const test::NamedSource& source) { return source.subfolder.empty() ? "o" : "o/" + source.subfolder; }

TEST_P(PresetNameCases, GiveEachConvertedSourceANameNoEarlierOneTook) {
    test::StandingInMemory nothing;
    PresetNames names(nothing);
    std::vector<std::string> given;
    for (const test::NamedSource& source : GetParam().run) {
        const PresetName name = names.nameFor(folderOf(source), source.name);
        EXPECT_EQ(name.renamed(), name.fileName != name.wanted);
        given.push_back(name.renamed() ? name.fileName + " (from " + name.holder + ")" : name.fileName);
        // A source that fails to convert does not claim its name, so a later source that wants the
        // same one can still have it without a number.
        if (source.converts) names.take(folderOf(source), name.fileName);
    }
    EXPECT_EQ(given, GetParam().given);
}

INSTANTIATE_TEST_SUITE_P(Runs, PresetNameCases, testing::ValuesIn(test::namingCases()),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The name without its extension stays within 24 characters, number included: " (20000)" takes 8
// of them and leaves 16 letters, A to P.
TEST(PresetNames, AFiveDigitNumberLeaves16Characters) {
    test::StandingInMemory nothing;
    PresetNames names(nothing);
    std::string last;
    // The first round gets the plain name and the second gets (2), so the last of the 20000 rounds
    // gets (20000).
    for (int i = 0; i < 20000; ++i) {
        last = names.nameFor("o", "ABCDEFGHIJKLMNOPQRSTUVWXYZ").fileName;
        names.take("o", last);
    }
    EXPECT_EQ(last, "ABCDEFGHIJKLMNOP (20000).fxp");
}

}  // namespace
}  // namespace murik

namespace murik {
namespace {

// What stands in the folder "o" before the run: a file name and, for a preset of ours, its
// program name.
struct Standing {
    std::string name;
    // Empty for a file that is not one of our presets; such a file can block a name but is not
    // replaced.
    std::optional<std::string> programName = std::nullopt;
};

struct GivenName {
    std::string fileName;
    std::string holder = "";  // who holds NAME.fxp, when the source did not get it
    // True when the wanted name was held by a file from before the run, false when a preset of
    // this run had it.
    bool heldOnDisk = false;
    bool replaces = false;
};

struct StandingCase {
    const char* name;
    std::vector<Standing> before;
    std::vector<std::string> run;  // preset names, in run order, all converting
    std::vector<GivenName> given;
};

void PrintTo(const StandingCase& c, std::ostream* out) { *out << c.name; }

class NamesBesideStandingFiles : public testing::TestWithParam<StandingCase> {};

TEST_P(NamesBesideStandingFiles, ReplaceOnlyTheSamePatchsPresetAndKeepEverythingElse) {
    test::StandingInMemory standing;
    for (const Standing& file : GetParam().before) standing.folders["o"].push_back({file.name, file.programName});
    PresetNames names(standing);
    std::vector<GivenName> given;
    for (const std::string& presetName : GetParam().run) {
        const PresetName name = names.nameFor("o", presetName);
        given.push_back({name.fileName, name.holder, name.wantedHeldOnDisk, name.replacesOwnPreset});
        names.take("o", name.fileName);
    }
    // Fatal, since the loop below reads the expected list by the index of the given one.
    ASSERT_EQ(given.size(), GetParam().given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
        const GivenName& expected = GetParam().given[i];
        EXPECT_EQ(given[i].fileName, expected.fileName) << "source " << i;
        EXPECT_EQ(given[i].holder, expected.holder) << "source " << i;
        EXPECT_EQ(given[i].heldOnDisk, expected.heldOnDisk) << "source " << i;
        EXPECT_EQ(given[i].replaces, expected.replaces) << "source " << i;
    }
    // Several sources may go to "o", yet its content is asked for once; later answers rest on that
    // reading and on the names taken since.
    EXPECT_EQ(standing.asked, std::vector<std::string>{"o"}) << "a folder is read once";
}

// With its last letter a name has 27 characters, and that letter is what tells the patches apart.
// The file name loses it, but the program name beside it still holds it, so ownership can be
// decided from there.
const std::string kLong = "Brightness Lead Version 2 ";  // cut to 24 characters, all alike
const std::string kA = kLong + "A";
const std::string kB = kLong + "B";
const std::string kNameA = "Brightness Lead Version .fxp";
const std::string kNameB = "Brightness Lead Vers (2).fxp";

// In "BAloneRewritesItsOwn", B wants the name A's preset holds, then finds its own program name in
// the (2) file and replaces that. In "AllAgainKeepTheirNumbers", A has rewritten its preset first,
// so the same clash counts as one within the run and heldOnDisk is false. "ItsOwnPastAGap" passes
// over the free (2), because the patch's own older preset is at (3).
INSTANTIATE_TEST_SUITE_P(
    Folders, NamesBesideStandingFiles,
    testing::Values(
        StandingCase{"AnEmptyFolder", {}, {"Pad"}, {{"Pad.fxp"}}},
        StandingCase{"ItsOwnOlderPreset", {{"Pad.fxp", "Pad"}}, {"Pad"}, {{"Pad.fxp", "", false, true}}},
        StandingCase{"ItsOwnInAnotherCase", {{"pad.fxp", "PAD"}}, {"Pad"}, {{"pad.fxp", "", false, true}}},
        StandingCase{"ItsOwnWithAccentsInAnotherCase", {{"\xC3\xA9lan.fxp", programNameFieldOf("\xC3\xA9lan")}},
                     {"\xC3\x89LAN"}, {{"\xC3\xA9lan.fxp", "", false, true}}},
        StandingCase{"AnotherPatchsPreset", {{"Pad.fxp", "Bass"}}, {"Pad"}, {{"Pad (2).fxp", "Pad.fxp", true}}},
        StandingCase{"AnyOtherFile", {{"PAD.FXP"}}, {"Pad"}, {{"Pad (2).fxp", "PAD.FXP", true}}},
        StandingCase{"BAloneRewritesItsOwn", {{kNameA, kA.substr(0, 27)}, {kNameB, kB.substr(0, 27)}}, {kB},
                     {{kNameB, kNameA, true, true}}},
        StandingCase{"AThirdPatchTakesTheNextFreeName",
                     {{kNameA, kA.substr(0, 27)}, {kNameB, kB.substr(0, 27)}},
                     {kLong + "C"},
                     {{"Brightness Lead Vers (3).fxp", kNameA, true}}},
        StandingCase{"AllAgainKeepTheirNumbers",
                     {{kNameA, kA.substr(0, 27)}, {kNameB, kB.substr(0, 27)}, {"Brightness Lead Vers (3).fxp",
                                                                               (kLong + "C").substr(0, 27)}},
                     {kA, kLong + "C", kB},
                     {{kNameA, "", false, true},
                      {"Brightness Lead Vers (3).fxp", kNameA, false, true},
                      {kNameB, kNameA, false, true}}},
        StandingCase{"ItsOwnPastAGap", {{"Pad.fxp", "Bass"}, {"Pad (3).fxp", "Pad"}}, {"Pad"},
                     {{"Pad (3).fxp", "Pad.fxp", true, true}}},
        StandingCase{"TwoOfOnePatchTakeTheirOwnInTurn", {{"Pad.fxp", "Pad"}, {"Pad (2).fxp", "Pad"}}, {"Pad", "Pad", "Pad"},
                     {{"Pad.fxp", "", false, true}, {"Pad (2).fxp", "Pad.fxp", false, true}, {"Pad (3).fxp", "Pad.fxp"}}},
        StandingCase{"ANumberedOwnName", {{"Pad (2).fxp", "Pad (2)"}}, {"Pad (2)"}, {{"Pad (2).fxp", "", false, true}}},
        StandingCase{"ANumberedNameHeldByAnotherPatch", {{"Pad (2).fxp", "Pad (2)"}}, {"Pad", "Pad"},
                     {{"Pad.fxp"}, {"Pad (3).fxp", "Pad.fxp"}}}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace murik
