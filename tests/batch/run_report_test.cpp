// The summary box's text and the report's text, built from outcomes of a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/batch_summary.h"
#include "convert/run_report.h"

namespace murik {
namespace {

const platform::LocalTime kWritten{2026, 3, 7, 9, 5, 2};

SourceOutcome converted(const std::string& name, std::vector<Diagnostic> diagnostics = {}) {
    return {"in/" + name + ".repatch", "out/" + name + ".fxp", std::nullopt, std::move(diagnostics)};
}

SourceOutcome renamed(const std::string& source, const std::string& preset, const std::string& wanted) {
    return {"in/" + source + ".repatch", "out/" + preset, std::nullopt, {}, "out/" + wanted, true};
}

SourceOutcome deviceRenamed(const std::string& source) {
    return {"in/" + source + ".repatch", "out/" + source + "_.fxp", std::nullopt, {}, "out/" + source + ".fxp", false};
}

SourceOutcome failed(const std::string& name, ConversionFailure failure) {
    return {"in/" + name + ".repatch", std::nullopt, std::move(failure), {}};
}

const std::vector<SourceOutcome> kMixedRun = {
    converted("Warm Pad"),
    converted("Odd", {{2, 35, 111, "9"}, {1, 36, 114, "97"}}),
    failed("Broken", {"invalid stoi argument", 6, 24, "line 24 holds \"abc\" where a whole number belongs"}),
    renamed("Pad B", "Pad (2).fxp", "Pad.fxp"),
    failed("Locked", {"could not write Locked.fxp: Permission denied"}),
    deviceRenamed("CON"),
};

TEST(RunReport, TellsNamesHeldByOtherPatchesReplacedPresetsAndSkippedSources) {
    SourceOutcome held = renamed("Pad B", "Pad (2).fxp", "Pad.fxp");
    held.nameWasTaken = false;
    held.nameHeldByOtherPatch = true;
    held.replaced = true;
    SourceOutcome skipped{"in/./Pad B.repatch", std::nullopt, std::nullopt, {}};
    skipped.skipped = "given before as in/Pad B.repatch";
    const std::vector<SourceOutcome> outcomes{held, skipped};
    EXPECT_TRUE(needsReport(outcomes));
    EXPECT_EQ(reportText(kWritten, "out", outcomes),
              "Murik RE Converter report\r\nDate: 2026-03-07 09:05:02\r\nExport folder: out\r\n"
              "Patches: 2. Converted: 1, of them renamed: 1 (1 past another patch's preset), replacing an older "
              "preset of the same patch: 1. Skipped as given before: 1. Not converted: 0. Values out of range: 0.\r\n"
              "\r\nin/Pad B.repatch\r\n    converted to Pad (2).fxp (renamed from Pad.fxp, which holds another "
              "patch's preset), replacing an older preset of the same patch\r\n"
              "\r\nin/./Pad B.repatch\r\n    skipped: given before as in/Pad B.repatch\r\n");
    EXPECT_EQ(summaryText(outcomes, "Report: out"),
              "1 preset was renamed:\nin/Pad B.repatch -> Pad (2).fxp (Pad.fxp holds another patch's preset)"
              "\n\nReport: out");
}

TEST(RunReport, HoldsTheDateTheFolderACountAndEverySourceWithItsValuesOutOfRange) {
    EXPECT_EQ(reportText(kWritten, "out", kMixedRun),
              "Murik RE Converter report\r\n"
              "Date: 2026-03-07 09:05:02\r\n"
              "Export folder: out\r\n"
              "Patches: 6. Converted: 4, of them renamed: 2. Not converted: 2. Values out of range: 2.\r\n"
              "\r\n"
              "in/Warm Pad.repatch\r\n"
              "    converted to Warm Pad.fxp\r\n"
              "\r\n"
              "in/Odd.repatch\r\n"
              "    converted to Odd.fxp\r\n"
              "    value out of range: field 35, line 111, value \"9\", diagnostic 2\r\n"
              "    value out of range: field 36, line 114, value \"97\", diagnostic 1\r\n"
              "\r\n"
              "in/Broken.repatch\r\n"
              "    not converted: invalid stoi argument (field 6, line 24): line 24 holds \"abc\" where a whole "
              "number belongs\r\n"
              "\r\n"
              "in/Pad B.repatch\r\n"
              "    converted to Pad (2).fxp (renamed from Pad.fxp, which an earlier patch of this run took)\r\n"
              "\r\n"
              "in/Locked.repatch\r\n"
              "    not converted: could not write Locked.fxp: Permission denied\r\n"
              "\r\n"
              "in/CON.repatch\r\n"
              "    converted to CON_.fxp (renamed from CON.fxp, a device name on Windows)\r\n");
}

TEST(RunReport, IsUtf8ThatNoNameCanBreak) {
    const std::string text = reportText(kWritten, "o\rut", {converted("Caf\xC3\xA9"), converted("Caf\xE9\n")});
    EXPECT_NE(text.find("Export folder: o?ut\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nin/Caf\xC3\xA9.repatch\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nin/Caf\xEF\xBF\xBD?.repatch\r\n"), std::string::npos) << text;  // U+FFFD for 0xE9
    std::size_t lineFeeds = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        ++lineFeeds;
        EXPECT_EQ(text[at - 1], '\r') << "a line feed without its carriage return at " << at;
    }
    EXPECT_EQ(lineFeeds, 10u);
}

struct NeedCase {
    const char* name;
    std::vector<SourceOutcome> run;
    bool report;
    bool summary;
};

void PrintTo(const NeedCase& c, std::ostream* out) { *out << c.name; }

class RunNeeds : public testing::TestWithParam<NeedCase> {};

TEST_P(RunNeeds, AReportForAnythingToTellASummaryForFailuresAndRenames) {
    EXPECT_EQ(needsReport(GetParam().run), GetParam().report);
    EXPECT_EQ(needsSummary(GetParam().run), GetParam().summary);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RunNeeds,
    testing::Values(NeedCase{"Clean", {converted("A"), converted("B")}, false, false},
                    NeedCase{"AValueOutOfRange", {converted("A", {{2, 35, 111, "9"}})}, true, false},
                    NeedCase{"ARename", {converted("A"), renamed("A", "A (2).fxp", "A.fxp")}, true, true},
                    NeedCase{"ADeviceName", {deviceRenamed("NUL")}, true, true},
                    NeedCase{"AFailure", {failed("A", {"invalid stoi argument", 6, 24})}, true, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(BatchSummary, ListsFailuresThenRenamesThenTheReport) {
    EXPECT_EQ(summaryText(kMixedRun, "Report: out/Murik RE Converter report.txt"),
              "2 files were not converted:\n"
              "in/Broken.repatch: invalid stoi argument (field 6, line 24): line 24 holds \"abc\" where a whole number "
              "belongs\n"
              "in/Locked.repatch: could not write Locked.fxp: Permission denied\n"
              "\n"
              "2 presets were renamed:\n"
              "in/Pad B.repatch -> Pad (2).fxp (Pad.fxp was taken by an earlier patch of this run)\n"
              "in/CON.repatch -> CON_.fxp (CON.fxp is a device name on Windows)\n"
              "\n"
              "Report: out/Murik RE Converter report.txt");
}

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
    EXPECT_EQ(summary.rfind("21 files were not converted:\nin/F1.repatch: ", 0), 0u) << summary;
    EXPECT_NE(summary.find("\nin/F20.repatch: invalid stoi argument (field 6, line 24)\n... and 1 more\n\n23 presets were "
                           "renamed:\nin/P1.repatch -> P (1).fxp (P.fxp was taken by an earlier patch of this run)\n"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("\nin/P20.repatch -> P (20).fxp (P.fxp was taken by an earlier patch of this run)\n... and 3 "
                           "more\n\nReport: r"),
              std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("F21"), std::string::npos);
    EXPECT_EQ(summary.find("P21"), std::string::npos);
}

TEST(BatchSummary, OnlyRenamesStillShowTheirListAndTheReport) {
    EXPECT_EQ(summaryText({converted("Pad"), renamed("pad", "pad (2).fxp", "pad.fxp")}, "Report: r"),
              "1 preset was renamed:\nin/pad.repatch -> pad (2).fxp (pad.fxp was taken by an earlier patch of this run)\n\n"
              "Report: r");
}

// A name no Windows holds is told apart from a device name, in the box and in the report.
TEST(RunReport, ANameWindowsCannotHoldIsARenameWithItsReason) {
    const SourceOutcome refused{"in/a:b.repatch", "out/a_b.fxp", std::nullopt, {}, "out/a:b.fxp", false};
    const std::string boxLine = "in/a:b.repatch -> a_b.fxp (a:b.fxp is a name Windows cannot hold)\n";
    const std::string reportLine = "    converted to a_b.fxp (renamed from a:b.fxp, a name Windows cannot hold)";
    EXPECT_NE(summaryText({refused}, "Report: r").find(boxLine), std::string::npos);
    EXPECT_NE(reportText(kWritten, "out", {refused}).find(reportLine), std::string::npos);
}

// Until the report lists skipped entries in their own words, a skipped one is at least never
// taken for a failure.
TEST(BatchSummary, ASkippedEntryIsNoFailureAndTheReportSaysWhyItWasSkipped) {
    SourceOutcome linked{"in/Linked", std::nullopt, std::nullopt, {}};
    linked.skipped = "a linked folder is not entered";
    EXPECT_EQ(summaryText({converted("Pad"), linked}, "Report: r"), "Report: r");
    EXPECT_NE(reportText(kWritten, "out", {linked}).find("skipped: a linked folder is not entered"), std::string::npos);
}

TEST(BatchSummary, RemovedTemporariesEndTheText) {
    EXPECT_EQ(withRemovedTemporaries("Report: r", 0), "Report: r");
    EXPECT_EQ(withRemovedTemporaries("Report: r", 2), "Report: r\n\n2 temporary files of conversions that ended early removed.");
    EXPECT_EQ(withRemovedTemporaries("", 1), "1 temporary file of conversions that ended early removed.");
}

}  // namespace
}  // namespace murik
