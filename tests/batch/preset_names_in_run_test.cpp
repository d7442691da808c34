#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "batch/preset_names.h"
#include "standing_in_memory.h"

namespace murik {
namespace {

struct Source {
    std::string folder;
    std::string presetName;
    bool converts = true;  // a source that fails takes no name
};

struct NamingCase {
    const char* name;
    std::vector<Source> run;
    std::vector<std::string> fileNames;  // what each source is given, in run order
};

class PresetNameCases : public testing::TestWithParam<NamingCase> {};

TEST_P(PresetNameCases, GiveEachConvertedSourceANameNoEarlierOneTook) {
    test::StandingInMemory nothing;
    PresetNames names(nothing);
    std::vector<std::string> given;
    for (const Source& source : GetParam().run) {
        const PresetName name = names.nameFor(source.folder, source.presetName);
        EXPECT_EQ(name.renamed(), name.fileName != name.wanted);
        given.push_back(name.fileName);
        if (source.converts) names.take(source.folder, name.fileName);
    }
    EXPECT_EQ(given, GetParam().fileNames);
}

const std::string kLong = "Brightness Lead Version 2 ";
const std::string kCyrillic = "\xD0\xA2\xD1\x91\xD0\xBF\xD0\xBB\xD1\x8B\xD0\xB9 \xD0\xB1\xD0\xB0\xD1\x81 \xD1\x81 "
                              "\xD0\xB4\xD0\xBB\xD0\xB8\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xBC \xD1\x85\xD0\xB2\xD0\xBE"
                              "\xD1\x81\xD1\x82\xD0\xBE\xD0\xBC";  // Тёплый бас с длинным хвостом
const std::string kCyrillic20 = kCyrillic.substr(0, 37);         // Тёплый бас с длинным

INSTANTIATE_TEST_SUITE_P(
    Runs, PresetNameCases,
    testing::Values(
        NamingCase{"TwoOnOneName", {{"o", kLong + "A"}, {"o", kLong + "B"}},
                   {"Brightness Lead Version .fxp", "Brightness Lead Vers (2).fxp"}},
        NamingCase{"ThreeOnOneName", {{"o", kLong + "A"}, {"o", kLong + "B"}, {"o", kLong + "C"}},
                   {"Brightness Lead Version .fxp", "Brightness Lead Vers (2).fxp", "Brightness Lead Vers (3).fxp"}},
        NamingCase{"AFailedSourceBetweenTakesNoName",
                   {{"o", kLong + "A"}, {"o", kLong + "B", false}, {"o", kLong + "C"}},
                   {"Brightness Lead Version .fxp", "Brightness Lead Vers (2).fxp", "Brightness Lead Vers (2).fxp"}},
        NamingCase{"AFailedFirstSourceLeavesNAMEToTheNext", {{"o", "Pad", false}, {"o", "Pad"}}, {"Pad.fxp", "Pad.fxp"}},
        NamingCase{"ShorterThan24Characters", {{"o", "Pad"}, {"o", "Pad"}}, {"Pad.fxp", "Pad (2).fxp"}},
        NamingCase{"AsciiCase", {{"o", "Pad"}, {"o", "pad"}, {"o", "PAD"}}, {"Pad.fxp", "pad (2).fxp", "PAD (3).fxp"}},
        NamingCase{"AccentedCase", {{"o", "\xC3\x89t\xC3\xA9"}, {"o", "\xC3\x89T\xC3\x89"}},
                   {"\xC3\x89t\xC3\xA9.fxp", "\xC3\x89T\xC3\x89 (2).fxp"}},
        NamingCase{"DotlessIIsAnotherLetter", {{"o", "\xC4\xB1"}, {"o", "I"}}, {"\xC4\xB1.fxp", "I.fxp"}},
        NamingCase{"NumberedNameTakenByAnotherSourcesOwnName", {{"o", "Pad (2)"}, {"o", "Pad"}, {"o", "Pad"}},
                   {"Pad (2).fxp", "Pad.fxp", "Pad (3).fxp"}},
        NamingCase{"OwnNameTakenByAnEarlierNumberedOne", {{"o", "Pad"}, {"o", "Pad"}, {"o", "pad (2)"}},
                   {"Pad.fxp", "Pad (2).fxp", "pad (2) (2).fxp"}},
        NamingCase{"TheTenthLeaves19Characters",
                   std::vector<Source>(10, {"o", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"}),
                   {"ABCDEFGHIJKLMNOPQRSTUVWX.fxp", "ABCDEFGHIJKLMNOPQRST (2).fxp", "ABCDEFGHIJKLMNOPQRST (3).fxp",
                    "ABCDEFGHIJKLMNOPQRST (4).fxp", "ABCDEFGHIJKLMNOPQRST (5).fxp", "ABCDEFGHIJKLMNOPQRST (6).fxp",
                    "ABCDEFGHIJKLMNOPQRST (7).fxp", "ABCDEFGHIJKLMNOPQRST (8).fxp", "ABCDEFGHIJKLMNOPQRST (9).fxp",
                    "ABCDEFGHIJKLMNOPQRS (10).fxp"}},
        NamingCase{"PrefixCutBetweenCharacters", {{"o", kCyrillic}, {"o", kCyrillic}},
                   {kCyrillic.substr(0, 44) + ".fxp", kCyrillic20 + " (2).fxp"}},
        NamingCase{"EmptyName", {{"o", ""}, {"o", ""}}, {".fxp", " (2).fxp"}},
        NamingCase{"DeviceNamesKeepTheirUnderscore", {{"o", "CON"}, {"o", "con"}, {"o", "aux.old"}, {"o", "AUX.old"}},
                   {"CON_.fxp", "con (2).fxp", "aux_.old.fxp", "AUX_.old (2).fxp"}},
        NamingCase{"EachFolderHasItsOwnNames", {{"o/a", "Pad"}, {"o/b", "Pad"}, {"o/a", "Pad"}},
                   {"Pad.fxp", "Pad.fxp", "Pad (2).fxp"}},
        NamingCase{"FoldersCompareIgnoringCase", {{"Out", "Pad"}, {"OUT", "Pad"}}, {"Pad.fxp", "Pad (2).fxp"}},
        NamingCase{"AFreedSearchIsNotCachedWrongly", {{"o", "Pad"}, {"o", "Pad"}, {"o", "Pad", false}, {"o", "Pad"}},
                   {"Pad.fxp", "Pad (2).fxp", "Pad (3).fxp", "Pad (3).fxp"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(PresetNames, AFiveDigitNumberLeaves16Characters) {
    test::StandingInMemory nothing;
    PresetNames names(nothing);
    std::string last;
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
    std::optional<std::string> programName = std::nullopt;
};

struct GivenName {
    std::string fileName;
    std::string holder = "";  // who holds NAME.fxp, when the source did not get it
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
    ASSERT_EQ(given.size(), GetParam().given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
        const GivenName& expected = GetParam().given[i];
        EXPECT_EQ(given[i].fileName, expected.fileName) << "source " << i;
        EXPECT_EQ(given[i].holder, expected.holder) << "source " << i;
        EXPECT_EQ(given[i].heldOnDisk, expected.heldOnDisk) << "source " << i;
        EXPECT_EQ(given[i].replaces, expected.replaces) << "source " << i;
    }
    EXPECT_EQ(standing.asked, std::vector<std::string>{"o"}) << "a folder is read once";
}

const std::string kA = kLong + "A";
const std::string kB = kLong + "B";
const std::string kNameA = "Brightness Lead Version .fxp";
const std::string kNameB = "Brightness Lead Vers (2).fxp";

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
