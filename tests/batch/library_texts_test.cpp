/*
 * Compares the sentences shown before, during and after a library run with their exact wording, so
 * a change to a word, a plural or a comma in those texts has to be made here as well. No patch is
 * read or converted: small helpers build source lists and outcomes by hand, with placeholder
 * paths, because the texts under test count them. The choice of what was dropped is checked by a
 * table, the closing summary by runs that are finished, partly skipped or stopped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/library_texts.h"

namespace murik {
namespace {

TEST(LibraryTexts, NumbersAreGroupedInThousands) {
    // 999 and 1000 stand on either side of the first comma; 1234567 needs two.
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1834, "1,834"}, {20000, "20,000"}, {1234567, "1,234,567"}};
    for (const auto& [number, text] : cases) EXPECT_EQ(groupedNumber(number), text);
}

TEST(LibraryTexts, ProgressSaysHowFarTheScanAndTheRunHaveCome) {
    EXPECT_EQ(scanningText(1), "Scanning: 1 patch found");
    EXPECT_EQ(scanningText(1234), "Scanning: 1,234 patches found");
    EXPECT_EQ(convertingText(1234, 20000), "Converting 1,234 of 20,000");
}

// Copies of one placeholder. Its path turns up in no expected text: names come from the dropped
// files and folders, and this list gives the number of patches.
std::vector<LibrarySource> sources(std::size_t count) { return std::vector<LibrarySource>(count, {"x", ""}); }

// The rows fill DroppedLibrary by position: sources, files, folders, then the number of other
// files. Rows that leave out the last one expect no note about ignored files.
struct ChoiceCase {
    const char* name;
    DroppedLibrary dropped;
    std::string shown;
};

void PrintTo(const ChoiceCase& row, std::ostream* out) { *out << row.name; }

class DroppedChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DroppedChoice, TellsWhatConvertWillDo) { EXPECT_EQ(droppedChoiceText(GetParam().dropped), GetParam().shown); }

// With ".repatch" the two names come to 68 and 69 characters, too long to be listed side by side,
// so the text falls back to the count. The exact limit is not fixed here.
const std::string kLong(60, 'n');

// One file is shown by its full path, a few by their bare names. One folder is shown by its name,
// a drive's root by its path as it has no name, and several folders only by their number. The
// patch count is the length of the source list: 1834 sources from a single folder read "1,834
// patches".
INSTANTIATE_TEST_SUITE_P(
    Cases, DroppedChoice,
    ::testing::Values(
        ChoiceCase{"OneFileByItsPath", {sources(1), {"C:\\Pads\\Warm.repatch"}, {}}, "C:\\Pads\\Warm.repatch"},
        ChoiceCase{"AFewFilesByTheirNames",
                   {sources(2), {"C:\\Pads\\A.repatch", "D:\\B.repatch"}, {}},
                   "A.repatch, B.repatch"},
        ChoiceCase{"FilesWhoseNamesDoNotFitAreCounted",
                   {sources(2), {"C:\\" + kLong + ".repatch", "C:\\" + kLong + "2.repatch"}, {}},
                   "2 patches"},
        ChoiceCase{"OneFolderByItsName", {sources(1834), {}, {"C:\\Banks\\Factory Library"}}, "1,834 patches from Factory Library"},
        ChoiceCase{"ADrivesRootByItsPath", {sources(20), {}, {"E:\\"}}, "20 patches from E:\\"},
        ChoiceCase{"OnePatchInOneFolder", {sources(1), {}, {"/home/me/Pads/"}}, "1 patch from Pads"},
        ChoiceCase{"SeveralFolders", {sources(5000), {}, {"C:\\A", "C:\\B", "C:\\C"}}, "5,000 patches from 3 folders"},
        ChoiceCase{"FoldersAndFiles",
                   {sources(12), {"C:\\x.repatch"}, {"C:\\Pads"}},
                   "12 patches from Pads and 1 file"},
        ChoiceCase{"FilesThatAreNoPatchesAreCounted",
                   {sources(40), {}, {"C:\\A", "C:\\B"}, 12},
                   "40 patches from 2 folders (12 other files ignored)"},
        ChoiceCase{"EvenBesideAList", {sources(1), {"C:\\A.repatch"}, {}, 1}, "C:\\A.repatch (1 other file ignored)"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The diagnostics are blank, since only how many there are matters. A preset name and no failure
// make the outcome a converted one.
SourceOutcome converted(int diagnostics = 0, bool renamed = false) {
    SourceOutcome outcome{"x", "x.fxp", std::nullopt, std::vector<Diagnostic>(static_cast<std::size_t>(diagnostics))};
    // Set only on request, as the summary counts an outcome as renamed when this holds a name.
    if (renamed) outcome.renamedFrom = "y.fxp";
    return outcome;
}

SourceOutcome failed() { return {"x", std::nullopt, ConversionFailure{"broken"}, {}}; }

TEST(LibraryTexts, TheLastBoxCountsTheRunAndSaysWhereItsReportIs) {
    // Of the four converted, the second and fourth carry diagnostics and the third and fourth are
    // renamed, so the fourth counts in both. The second has two diagnostics but adds only one to
    // "values out of range", which counts patches.
    const std::vector<SourceOutcome> outcomes{converted(), converted(2), converted(0, true), converted(1, true), failed()};
    EXPECT_EQ(libraryFinishedText(outcomes, 5, "Report: C:\\Out\\Murik RE Converter report.txt"),
              "Finished Converting\n\n5 patches: 4 converted (2 of them with values out of range, 2 renamed), 1 failed."
              "\n\nReport: C:\\Out\\Murik RE Converter report.txt");
    EXPECT_EQ(libraryFinishedText({converted()}, 1, ""),
              "Finished Converting\n\n1 patch: 1 converted (0 of them with values out of range, 0 renamed), 0 failed.");
}

TEST(LibraryTexts, TheLastBoxCountsNamesHeldByOtherPatchesReplacedPresetsAndSkippedSources) {
    // This outcome counts three times over: as renamed, as renamed past another patch's preset,
    // and as replacing an older one. The last two have clauses of their own, which the summaries
    // without such outcomes do not show.
    SourceOutcome held = converted(0, true);
    held.nameHeldByOtherPatch = true;
    held.replaced = true;
    // Neither a preset nor a failure, so it adds to the 3 patches but not to the converted or
    // failed ones.
    SourceOutcome skipped{"x", std::nullopt, std::nullopt, {}};
    skipped.skipped = "given before as y";
    EXPECT_EQ(libraryFinishedText({held, converted(), skipped}, 3, ""),
              "Finished Converting\n\n3 patches: 2 converted (0 of them with values out of range, 1 renamed (1 past "
              "another patch's preset), 1 replacing an older preset of the same patch), 0 failed, 1 skipped as given "
              "before.");
}

TEST(LibraryTexts, AStoppedRunSaysHowFarItCame) {
    // Fewer outcomes than the total, 1,234 against 20,000, is what makes the text say "Stopped
    // after"; in the tests above the two numbers agree.
    EXPECT_EQ(libraryFinishedText(std::vector<SourceOutcome>(1234, converted()), 20000, ""),
              "Finished Converting\n\nStopped after 1,234 of 20,000 patches: 1,234 converted (0 of them with values "
              "out of range, 0 renamed), 0 failed.");
}

}  // namespace
}  // namespace murik
