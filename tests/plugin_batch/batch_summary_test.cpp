// The text of the box after "Finished Converting", built from outcomes of a run, and when a run
// needs it and a report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/run_report.h"
#include "plugin_batch/batch_summary.h"
#include "tests/support/mixed_run.h"

namespace murik {
namespace {

using test::converted;
using test::deviceRenamed;
using test::failed;
using test::kMixedRun;
using test::renamed;
using test::reportOf;
using test::skipped;

// One run and the two answers expected for it. They are kept apart because they can differ: a
// value out of range calls for a report but for no summary.
struct NeedCase {
    const char* name;
    std::vector<SourceOutcome> run;
    bool report;
    bool summary;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name when
// a test fails, instead of the bytes of the struct.
void PrintTo(const NeedCase& c, std::ostream* out) { *out << c.name; }

class RunNeeds : public testing::TestWithParam<NeedCase> {};

TEST_P(RunNeeds, AReportForAnythingToTellASummaryForFailuresAndRenames) {
    EXPECT_EQ(needsReport(GetParam().run), GetParam().report);
    EXPECT_EQ(needsSummary(GetParam().run), GetParam().summary);
}

// The names become part of the test names, so each must be unique and hold only letters and
// digits. AValueOutOfRange is the one case whose two answers differ; the cases after it need both
// texts.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunNeeds,
    testing::Values(NeedCase{"Clean", {converted("A"), converted("B")}, false, false},
                    NeedCase{"AValueOutOfRange", {converted("A", {{2, 35, 111, "9", 9, 8}})}, true, false},
                    NeedCase{"ARename", {converted("A"), renamed("A", "A (2).fxp", "A.fxp")}, true, true},
                    NeedCase{"ADeviceName", {deviceRenamed("NUL")}, true, true},
                    NeedCase{"ASkippedSource", {converted("A"), skipped("A", "given before as in/A.repatch")}, true, true},
                    NeedCase{"AFailure", {failed("A", {"invalid stoi argument", 6, 24})}, true, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(BatchSummary, CountsThenListsFailuresSkipsAndRenamesThenTheReport) {
    // The first three counts share out the run: 6 converted + 2 failed + 1 skipped = 9. The
    // renamed and out of range patches are among the 6 and add nothing to the total. The three
    // renames each show another reason, so the wording of all three is held here too.
    EXPECT_EQ(summaryText(kMixedRun, "Report: out/Murik RE Converter report.txt"),
              "9 patches: 6 converted (3 renamed, 2 with values out of range), 2 failed, 1 skipped; 1 preset of "
              "another patch kept.\n"
              "\n"
              "2 failed:\n"
              "in/Broken.repatch: invalid stoi argument (field 6, line 24): line 24 holds \"abc\" where a whole number "
              "belongs\n"
              "in/Empty.repatch: invalid stoi argument: the patch is empty\n"
              "\n"
              "1 skipped:\n"
              "in/Warm Pad again.repatch: given before as in/Warm Pad.repatch\n"
              "\n"
              "3 renamed:\n"
              "in/Pad B.repatch -> Pad (2).fxp (Pad.fxp was taken by an earlier patch of this run)\n"
              "in/CON.repatch -> CON_.fxp (CON.fxp is a device name on Windows)\n"
              "in/Lead.repatch -> Lead (2).fxp (Lead.fxp holds another patch's preset)\n"
              "\n"
              "Report: out/Murik RE Converter report.txt");
}

// Both lists are longer than 20 but by different amounts, 23 and 21, so a remainder taken from the
// wrong list would show: 3 more for the renames, 1 more for the failures.
TEST(BatchSummary, EachListStopsAfter20Lines) {
    std::vector<SourceOutcome> run;
    for (int i = 1; i <= 23; ++i) {
        const std::string k = std::to_string(i);
        run.push_back(renamed("P" + k, "P (" + k + ").fxp", "P.fxp"));
    }
    for (int i = 1; i <= 21; ++i) {
        const std::string k = std::to_string(i);
        run.push_back(failed("F" + k, {"invalid stoi argument", 6, 24}));
    }
    const std::string summary = summaryText(run, "Report: r");
    // With 0 as its position, rfind can match only at the start of the text, so the result is 0
    // just when the summary begins with these words. The total is 23 + 21 = 44.
    EXPECT_EQ(summary.rfind("44 patches: 23 converted (23 renamed), 21 failed.\n\n21 failed:\nin/F1.repatch: ", 0), 0u)
        << summary;
    // The piece runs from the 20th failure to the first rename, so it also fixes the order:
    // failures are listed first, although the renames came first in the run.
    EXPECT_NE(summary.find("\nin/F20.repatch: invalid stoi argument (field 6, line 24)\n... and 1 more\n\n23 renamed:\n"
                           "in/P1.repatch -> P (1).fxp (P.fxp was taken by an earlier patch of this run)\n"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("\nin/P20.repatch -> P (20).fxp (P.fxp was taken by an earlier patch of this run)\n... and 3 "
                           "more\n\nReport: r"),
              std::string::npos)
        << summary;
    // The counts above the lists stay whole, but the 21st entry of either list may appear nowhere,
    // not even after the line that tells how many more there are.
    EXPECT_EQ(summary.find("F21"), std::string::npos);
    EXPECT_EQ(summary.find("P21"), std::string::npos);
}

TEST(BatchSummary, OnlyRenamesStillShowTheirListAndTheReport) {
    // The names differ only in case and still collide, as they would in a folder that ignores
    // case. The counts line names 0 failed even so, while a count of 0 skipped is left out.
    EXPECT_EQ(summaryText({converted("Pad"), renamed("pad", "pad (2).fxp", "pad.fxp")}, "Report: r"),
              "2 patches: 2 converted (1 renamed), 0 failed.\n\n"
              "1 renamed:\nin/pad.repatch -> pad (2).fxp (pad.fxp was taken by an earlier patch of this run)\n\n"
              "Report: r");
}

// A name no Windows holds is told apart from a device name, in the box and in the report.
TEST(RunReport, ANameWindowsCannotHoldIsARenameWithItsReason) {
    const SourceOutcome refused =
        test::renamedOutcome("in/a:b.repatch", "out/a_b.fxp", NameChange::nameWindowsCannotHold, "out/a:b.fxp");
    // The same reason is laid out in two ways: the box puts it in brackets on one line ended by
    // \n, the report on an indented line of its own ended by \r\n.
    const std::string boxLine = "\nin/a:b.repatch -> a_b.fxp (a:b.fxp is a name Windows cannot hold)\n";
    const std::string reportLines = "\r\nin/a:b.repatch\r\n    a_b.fxp: a:b.fxp is a name Windows cannot hold\r\n";
    EXPECT_NE(summaryText({refused}, "Report: r").find(boxLine), std::string::npos);
    EXPECT_NE(reportOf({refused}).find(reportLines), std::string::npos);
}

// A skipped entry is never taken for a failure: the box counts it and says why.
TEST(BatchSummary, ASkippedEntryIsNoFailureAndTheBoxSaysWhyItWasSkipped) {
    // Neither a preset nor a failure is set; the text in `skipped` alone marks the entry as
    // skipped.
    SourceOutcome linked{"in/Linked", std::nullopt, std::nullopt, {}};
    linked.skipped = "a linked folder is not entered";
    EXPECT_TRUE(needsSummary({converted("Pad"), linked}));
    EXPECT_EQ(summaryText({converted("Pad"), linked}, "Report: r"),
              "2 patches: 1 converted, 0 failed, 1 skipped.\n\n1 skipped:\nin/Linked: a linked folder is not entered\n\n"
              "Report: r");
}

TEST(BatchSummary, RemovedTemporariesAreCountedInTheCountsLine) {
    // An empty report line also drops the blank line before it, so the text ends with the counts.
    // The last check, with a report, has both.
    EXPECT_EQ(summaryText({converted("Pad")}, ""), "1 patch: 1 converted, 0 failed.");
    EXPECT_EQ(summaryText({converted("Pad")}, "", RunNotes{1}), "1 patch: 1 converted, 0 failed; 1 temporary file removed.");
    EXPECT_EQ(summaryText({converted("Pad")}, "Report: r", RunNotes{2}),
              "1 patch: 1 converted, 0 failed; 2 temporary files removed.\n\nReport: r");
}

}  // namespace
}  // namespace murik
