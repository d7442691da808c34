/*
 * Checks that PresetNames gives the sources of one run file names that do not clash within a
 * folder. nameFor() only proposes a name and take() reserves it, so the caller calls take() once a
 * source has converted and leaves it out after a failure. A name has at most 24 characters before
 * ".fxp", and a number added to resolve a clash is counted in these 24.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/preset_names.h"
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
    // Nothing is put into it, so the clashes in these tests come only from names taken during the
    // run.
    test::StandingInMemory nothing;
    PresetNames names(nothing);
    std::vector<std::string> given;
    for (const Source& source : GetParam().run) {
        const PresetName name = names.nameFor(source.folder, source.presetName);
        EXPECT_EQ(name.renamed(), name.fileName != name.wanted);
        given.push_back(name.fileName);
        // Without this call the name stays free: in AFailedSourceBetweenTakesNoName the second and
        // third source are both given "(2)".
        if (source.converts) names.take(source.folder, name.fileName);
    }
    EXPECT_EQ(given, GetParam().fileNames);
}

// Has 26 characters, so the cut to 24 removes the letter a case appends and the names become
// equal. The suffix " (2)" takes 4 more, which leaves the 20 of "Brightness Lead Vers".
const std::string kLong = "Brightness Lead Version 2 ";
const std::string kCyrillic = "\xD0\xA2\xD1\x91\xD0\xBF\xD0\xBB\xD1\x8B\xD0\xB9 \xD0\xB1\xD0\xB0\xD1\x81 \xD1\x81 "
                              "\xD0\xB4\xD0\xBB\xD0\xB8\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xBC \xD1\x85\xD0\xB2\xD0\xBE"
                              "\xD1\x81\xD1\x82\xD0\xBE\xD0\xBC";  // Тёплый бас с длинным хвостом
// The first 20 characters: 17 letters of two bytes and 3 spaces make 37 bytes. The 24 characters
// of an unnumbered name take 44 bytes in the same way.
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

// The first round gets the bare name and round i the number i + 1, so the last one ends in "
// (20000)". These 8 characters leave 16 of the 24 for the letters, A to P. Each name has to be
// taken before the next request, or the number would not rise.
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
