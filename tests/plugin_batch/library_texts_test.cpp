/*
 * Checks the texts shown during and after a drop's conversion against exact strings: progress, the
 * choice, the outcome line and the last box. The inputs are built in memory and no patch is read,
 * so only counts, names and reasons matter. Small helpers make converted, failed and skipped
 * outcomes, and outcomesOf strings them together into runs of a given size. The outcome line and
 * the last box also get the number of patches chosen, and tell a stopped run by its having fewer
 * outcomes than that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugin_batch/library_texts.h"
#include "tests/support/system_path.h"

namespace murik {
namespace {

TEST(LibraryTexts, ProgressSaysHowFarTheScanAndTheRunHaveComeAndHowToStop) {
    // 0 takes the plural and 1 the singular; from 1,000 on the digits are grouped with commas.
    EXPECT_EQ(scanningText(0), "Scanning: 0 patches found: press CONVERT to stop");
    EXPECT_EQ(scanningText(1), "Scanning: 1 patch found: press CONVERT to stop");
    EXPECT_EQ(scanningText(1234), "Scanning: 1,234 patches found: press CONVERT to stop");
    EXPECT_EQ(convertingText(1234, 20000), "Converting 1,234 of 20,000: press CONVERT to stop");
}

// Every source is the same, as the text uses only their number; the names it shows come from the
// dropped files and folders.
std::vector<LibrarySource> sources(std::size_t count) { return std::vector<LibrarySource>(count, {"x", ""}); }

// `dropped` is filled in this order: the patches found, the files dropped, the folders dropped
// and, where given, the number of other files ignored.
struct ChoiceCase {
    const char* name;
    DroppedLibrary dropped;
    std::string shown;
};

void PrintTo(const ChoiceCase& row, std::ostream* out) { *out << row.name; }

class DroppedChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DroppedChoice, TellsWhatConvertWillDo) { EXPECT_EQ(droppedChoiceText(GetParam().dropped), GetParam().shown); }

// Long enough that two names don't fit in the list: 60 + 8 characters with the ending, then 69 for
// the second and 2 for the comma and space make 139. The text then falls back to a count.
const std::string kLong(60, 'n');

// A folder goes by the last part of its path, even with a separator at the end, so /home/me/Pads/
// gives Pads. A drive's root has no such part and is shown whole. The first number counts all
// patches, those from loose files included: the 12 in FoldersAndFiles take in the 1 file.
INSTANTIATE_TEST_SUITE_P(
    Cases, DroppedChoice,
    ::testing::Values(
        ChoiceCase{"OneFileByItsPath", {sources(1), {"C:\\Pads\\Warm.repatch"}, {}}, "C:\\Pads\\Warm.repatch"},
        ChoiceCase{"AFewFilesByTheirNames",
                   {sources(2), {systemPath("C:\\Pads\\A.repatch"), systemPath("D:\\B.repatch")}, {}},
                   "A.repatch, B.repatch"},
        ChoiceCase{"FilesWhoseNamesDoNotFitAreCounted",
                   {sources(2), {"C:\\" + kLong + ".repatch", "C:\\" + kLong + "2.repatch"}, {}},
                   "2 patches"},
        ChoiceCase{"OneFolderByItsName", {sources(1834), {}, {systemPath("C:\\Banks\\Factory Library")}}, "1,834 patches from Factory Library"},
        ChoiceCase{"ADrivesRootByItsPath", {sources(20), {}, {"E:\\"}}, "20 patches from E:\\"},
        ChoiceCase{"OnePatchInOneFolder", {sources(1), {}, {"/home/me/Pads/"}}, "1 patch from Pads"},
        ChoiceCase{"SeveralFolders", {sources(5000), {}, {"C:\\A", "C:\\B", "C:\\C"}}, "5,000 patches from 3 folders"},
        ChoiceCase{"FoldersAndFiles",
                   {sources(12), {"C:\\x.repatch"}, {systemPath("C:\\Pads")}},
                   "12 patches from Pads and 1 file"},
        ChoiceCase{"FilesThatAreNoPatchesAreCounted",
                   {sources(40), {}, {"C:\\A", "C:\\B"}, 12},
                   "40 patches from 2 folders (12 other files ignored)"},
        ChoiceCase{"EvenBesideAList", {sources(1), {"C:\\A.repatch"}, {}, 1}, "C:\\A.repatch (1 other file ignored)"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// The diagnostics are left empty, as the texts ask only whether a patch has some. A renamed patch
// has y.fxp as the name it wanted and x.fxp as the one it got.
SourceOutcome converted(int diagnostics = 0, bool renamed = false) {
    SourceOutcome outcome{"x", "x.fxp", std::nullopt, std::vector<Diagnostic>(static_cast<std::size_t>(diagnostics))};
    if (renamed) outcome.placement = PresetPlacement{"x.fxp", NameChange::takenInRun, "y.fxp"};
    return outcome;
}

SourceOutcome failed() { return {"x", std::nullopt, ConversionFailure{"broken"}, {}}; }

// Without a preset and without a failure, the outcome counts as skipped through this text alone.
SourceOutcome skipped() {
    SourceOutcome outcome{"x", std::nullopt, std::nullopt, {}};
    outcome.skipped = "given before as y";
    return outcome;
}

std::vector<SourceOutcome> outcomesOf(std::size_t converted, std::size_t failures, std::size_t skips = 0) {
    // The parameter `converted` hides the function of that name here, so the outcome is spelled
    // out; `failures` and `skips` are named so that failed() and skipped() can still be called.
    std::vector<SourceOutcome> outcomes(converted, SourceOutcome{"x", "x.fxp", std::nullopt, {}});
    outcomes.insert(outcomes.end(), failures, failed());
    outcomes.insert(outcomes.end(), skips, skipped());
    return outcomes;
}

// `total` is the number of patches chosen. Where it is larger than the number of outcomes, the run
// was stopped.
struct OutcomeCase {
    const char* name;
    std::vector<SourceOutcome> outcomes;
    std::size_t total;
    ReportState report;
    std::string shown;
};

void PrintTo(const OutcomeCase& row, std::ostream* out) { *out << row.name; }

class RunOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RunOutcome, TellsHowTheRunWentAndWhereToLook) {
    EXPECT_EQ(runOutcomeText(GetParam().outcomes, GetParam().total, GetParam().report), GetParam().shown);
}

// In StoppedEarly 1,230 + 4 = 1,234 outcomes stand against 20,000 chosen, so the line begins with
// how far the run came. SkippedAreCountedApart adds up to its total, 1,998 + 1 + 1 = 2,000, so it
// doesn't. A rename isn't named in the line, but the report it causes is.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunOutcome,
    ::testing::Values(
        OutcomeCase{"EveryPatchConverted", outcomesOf(213, 0), 213, ReportState::none, "213 converted"},
        OutcomeCase{"SomeFailed", outcomesOf(206, 7), 213, ReportState::written,
                    "206 converted, 7 failed: see the report in the export folder"},
        OutcomeCase{"RenamedOnlyHaveAReport", {converted(0, true)}, 1, ReportState::written,
                    "1 converted: see the report in the export folder"},
        OutcomeCase{"SkippedAreCountedApart", outcomesOf(1998, 1, 1), 2000, ReportState::written,
                    "1,998 converted, 1 skipped, 1 failed: see the report in the export folder"},
        OutcomeCase{"NoneConverted", outcomesOf(0, 3), 3, ReportState::written,
                    "0 converted, 3 failed: see the report in the export folder"},
        OutcomeCase{"TheReportCouldNotBeWritten", outcomesOf(1, 1), 2, ReportState::notWritten,
                    "1 converted, 1 failed: the report could not be written"},
        OutcomeCase{"StoppedEarly", outcomesOf(1230, 4), 20000, ReportState::written,
                    "Stopped after 1,234 of 20,000: 1,230 converted, 4 failed: see the report in the export folder"},
        OutcomeCase{"StoppedBeforeTheFirst", {}, 20000, ReportState::none, "Stopped after 0 of 20,000: 0 converted"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(LibraryTexts, TheLastBoxCountsTheRunAndSaysWhereItsReportIs) {
    // The fourth patch is renamed and has a value out of range, so it counts in both groups: the
    // third and fourth are renamed, the second and fourth out of range. The second has two
    // diagnostics but counts once, as patches are counted and not values.
    const std::vector<SourceOutcome> outcomes{converted(), converted(2), converted(0, true), converted(1, true), failed()};
    EXPECT_EQ(libraryFinishedText(outcomes, 5, "Report: C:\\Out\\Murik RE Converter report.txt"),
              "Finished Converting\n\n5 patches: 4 converted (2 renamed, 2 with values out of range), 1 failed."
              "\n\nReport: C:\\Out\\Murik RE Converter report.txt");
    EXPECT_EQ(libraryFinishedText({converted()}, 1, ""),
              "Finished Converting\n\n1 patch: 1 converted, 0 failed.");
}

TEST(LibraryTexts, TheLastBoxCountsNamesHeldByOtherPatchesReplacedPresetsAndSkippedSources) {
    SourceOutcome held = converted();
    // The `true` marks that an older preset of the same patch was replaced. Both outcomes carry
    // it, so the box counts 2 replaced, while the x.fxp they both passed is one file and counts as
    // 1 kept.
    held.placement = PresetPlacement{"x (2).fxp", NameChange::heldByPreset, "x.fxp", true};
    SourceOutcome passingTheSame = held;  // one file kept is counted once, whoever passed it
    SourceOutcome skipped{"x", std::nullopt, std::nullopt, {}};
    skipped.skipped = "given before as y";
    EXPECT_EQ(libraryFinishedText({held, passingTheSame, converted(), skipped}, 4, ""),
              "Finished Converting\n\n4 patches: 3 converted (2 renamed), 0 failed, 1 skipped; 1 preset of another "
              "patch kept; 2 older presets of the same patches replaced.");
    // The notes hold no temporaries, one preset whose patch is gone and one folder whose record
    // couldn't be read. The first two go into the counts line, where 0 temporaries are not
    // mentioned; the folder gets a paragraph of its own.
    const RunNotes notes{0, {{"x.fxp", "/gone.repatch"}}, {"C:\\Out"}};
    EXPECT_EQ(libraryFinishedText({converted()}, 1, "", notes),
              "Finished Converting\n\n1 patch: 1 converted, 0 failed, 1 preset whose patch is gone.\n\nthe record of "
              "presets in C:\\Out could not be read: nothing there is replaced in this conversion");
}

TEST(LibraryTexts, AStoppedRunSaysHowFarItCame) {
    EXPECT_EQ(libraryFinishedText(std::vector<SourceOutcome>(1234, converted()), 20000, ""),
              "Finished Converting\n\nStopped after 1,234 of 20,000 patches: 1,234 converted, 0 failed.");
    // Here the outcomes match the total of 2, so nothing is said of stopping although one patch
    // failed.
    EXPECT_EQ(libraryFinishedText({converted(), failed()}, 2, "", RunNotes{3}),
              "Finished Converting\n\n2 patches: 1 converted, 1 failed; 3 temporary files removed.");
}

}  // namespace
}  // namespace murik
