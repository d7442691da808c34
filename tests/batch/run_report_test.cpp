// The summary box's text and the report's text, built from outcomes of a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/batch_summary.h"
#include "batch/run_report.h"
#include "tests/support/outcomes.h"

namespace murik {
namespace {

const platform::LocalTime kWritten{2026, 3, 7, 9, 5, 2, 60};

SourceOutcome converted(const std::string& name, std::vector<Diagnostic> diagnostics = {}) {
    SourceOutcome outcome = test::convertedOutcome("in/" + name + ".repatch", "out/" + name + ".fxp");
    outcome.diagnostics = std::move(diagnostics);
    return outcome;
}

SourceOutcome renamed(const std::string& source, const std::string& preset, const std::string& wanted) {
    return test::renamedOutcome("in/" + source + ".repatch", "out/" + preset, NameChange::takenInRun, "out/" + wanted);
}

SourceOutcome deviceRenamed(const std::string& source) {
    return test::renamedOutcome("in/" + source + ".repatch", "out/" + source + "_.fxp", NameChange::deviceName,
                                "out/" + source + ".fxp");
}

SourceOutcome keptOther(const std::string& source) {
    return test::renamedOutcome("in/" + source + ".repatch", "out/Sub/" + source + " (2).fxp",
                                NameChange::heldByPreset, "out/Sub/" + source + ".fxp");
}

SourceOutcome failed(const std::string& name, ConversionFailure failure) {
    return {"in/" + name + ".repatch", std::nullopt, std::move(failure), {}};
}

SourceOutcome skipped(const std::string& name, const std::string& why) {
    SourceOutcome outcome{"in/" + name + ".repatch", std::nullopt, std::nullopt, {}};
    outcome.skipped = why;
    return outcome;
}

// Every kind of outcome, in an order that is not the report's.
const std::vector<SourceOutcome> kMixedRun = {
    converted("Warm Pad"),
    converted("Odd", {{2, 35, 111, "9", 9, 8}, {1, 36, 114, "512", 512, 96}, {1, 37, 117, "-3x", -3, 48}}),
    failed("Broken", {"invalid stoi argument", 6, 24, "line 24 holds \"abc\" where a whole number belongs"}),
    renamed("Pad B", "Pad (2).fxp", "Pad.fxp"),
    failed("Empty", {"invalid stoi argument", 0, 0, "the patch is empty"}),
    skipped("Warm Pad again", "given before as in/Warm Pad.repatch"),
    deviceRenamed("CON"),
    keptOther("Lead"),
    converted("Low", {{2, 40, 126, "-1", -1, 7}}),
};

class StringSink final : public ReportSink {
public:
    void write(std::string_view text) override { text_ += text; }
    std::string text_;
};

std::string reportOf(const std::vector<SourceOutcome>& run, std::string_view folder = "out", RunNotes notes = {}) {
    StringSink sink;
    writeReport(sink, {kWritten, std::string(folder), std::move(notes)}, run);
    return sink.text_;
}

// A replaced older preset of the same patch is counted, not listed: its preset is where it was.
TEST(RunReport, CountsOlderPresetsOfTheSamePatchReplaced) {
    SourceOutcome replacing = converted("Warm Pad");
    replacing.placement->replacesOwn = true;
    const std::vector<SourceOutcome> outcomes{replacing, keptOther("Lead")};
    EXPECT_EQ(reportOf(outcomes),
              "Murik RE Converter report\r\n"
              "Date: 2026-03-07 09:05:02 +01:00\r\n"
              "Export folder: out\r\n"
              "2 patches: 2 converted (1 renamed), 0 failed; 1 preset of another patch kept; 1 older preset of the "
              "same patch replaced.\r\n"
              "\r\n"
              "1 renamed:\r\n"
              "in/Lead.repatch\r\n"
              "    Sub/Lead (2).fxp: Lead.fxp holds another patch's preset\r\n"
              "\r\n"
              "2 converted:\r\n"
              "in/Warm Pad.repatch -> Warm Pad.fxp\r\n"
              "in/Lead.repatch -> Sub/Lead (2).fxp\r\n");
    EXPECT_FALSE(needsReport({replacing})) << "replacing a patch's own older preset is no news";
}

TEST(RunReport, TellsWhatWentWrongFirstThenEveryConvertedSourceInSectionsHeadedByTheirCounts) {
    EXPECT_EQ(reportOf(kMixedRun, "out", RunNotes{3}),
              "Murik RE Converter report\r\n"
              "Date: 2026-03-07 09:05:02 +01:00\r\n"
              "Export folder: out\r\n"
              "9 patches: 6 converted (3 renamed, 2 with values out of range), 2 failed, 1 skipped; 1 preset of "
              "another patch kept; 3 temporary files removed.\r\n"
              "\r\n"
              "2 failed:\r\n"
              "in/Broken.repatch\r\n"
              "    invalid stoi argument (field 6, line 24): line 24 holds \"abc\" where a whole number belongs\r\n"
              "in/Empty.repatch\r\n"
              "    invalid stoi argument: the patch is empty\r\n"
              "\r\n"
              "1 skipped:\r\n"
              "in/Warm Pad again.repatch\r\n"
              "    given before as in/Warm Pad.repatch\r\n"
              "\r\n"
              "3 renamed:\r\n"
              "in/Pad B.repatch\r\n"
              "    Pad (2).fxp: Pad.fxp was taken by an earlier patch of this run\r\n"
              "in/CON.repatch\r\n"
              "    CON_.fxp: CON.fxp is a device name on Windows\r\n"
              "in/Lead.repatch\r\n"
              "    Sub/Lead (2).fxp: Lead.fxp holds another patch's preset\r\n"
              "\r\n"
              "2 with values out of range:\r\n"
              "in/Odd.repatch\r\n"
              "    field 35, line 111: 9 is beyond 0 to 8: stored as 9, past the top, as the patch has it\r\n"
              "    field 36, line 114: 512 is beyond 0 to 96: stored as 96, the top\r\n"
              "    field 37, line 117: \"-3x\" reads as -3, beyond 0 to 48: stored as 0, the bottom\r\n"
              "in/Low.repatch\r\n"
              "    field 40, line 126: -1 is beyond 0 to 7: stored as -1, below the bottom, as the patch has it\r\n"
              "\r\n"
              "6 converted:\r\n"
              "in/Warm Pad.repatch -> Warm Pad.fxp\r\n"
              "in/Odd.repatch -> Odd.fxp\r\n"
              "in/Pad B.repatch -> Pad (2).fxp\r\n"
              "in/CON.repatch -> CON_.fxp\r\n"
              "in/Lead.repatch -> Sub/Lead (2).fxp\r\n"
              "in/Low.repatch -> Low.fxp\r\n");
}

TEST(RunReport, LeavesOutEmptySectionsAndTellsTheOffsetOfAnyTimeZone) {
    StringSink sink;
    writeReport(sink, {{2026, 12, 31, 23, 59, 59, -570}, "out"}, {converted("A"), renamed("B", "A (2).fxp", "A.fxp")});
    EXPECT_EQ(sink.text_,
              "Murik RE Converter report\r\n"
              "Date: 2026-12-31 23:59:59 -09:30\r\n"
              "Export folder: out\r\n"
              "2 patches: 2 converted (1 renamed), 0 failed.\r\n"
              "\r\n"
              "1 renamed:\r\n"
              "in/B.repatch\r\n"
              "    A (2).fxp: A.fxp was taken by an earlier patch of this run\r\n"
              "\r\n"
              "2 converted:\r\n"
              "in/A.repatch -> A.fxp\r\n"
              "in/B.repatch -> A (2).fxp\r\n");
}

// UTC itself is "+00:00", never "-00:00": the sign goes with the offset, and a zero is east.
TEST(RunReport, TellsTheOffsetOfUtcAsPlusZero) {
    const struct {
        int offset;
        const char* text;
    } cases[] = {{0, "2026-03-07 09:05:02 +00:00"}, {1, "2026-03-07 09:05:02 +00:01"},
                 {-1, "2026-03-07 09:05:02 -00:01"}, {345, "2026-03-07 09:05:02 +05:45"}};
    for (const auto& c : cases) EXPECT_EQ(formattedTime({2026, 3, 7, 9, 5, 2, c.offset}), c.text) << c.offset;
}

TEST(RunReport, IsUtf8ThatNoNameCanBreak) {
    const std::string text = reportOf({converted("Caf\xC3\xA9"), converted("Caf\xE9\n")}, "o\rut");
    EXPECT_NE(text.find("Export folder: o?ut\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nin/Caf\xC3\xA9.repatch -> "), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nin/Caf\xEF\xBF\xBD?.repatch -> "), std::string::npos) << text;  // U+FFFD for 0xE9
    std::size_t lineFeeds = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        ++lineFeeds;
        EXPECT_EQ(text[at - 1], '\r') << "a line feed without its carriage return at " << at;
    }
    EXPECT_EQ(lineFeeds, 8u);
}

// DEL is a control character too: a name holding one shows '?' there, as a terminal would act on it.
TEST(RunReport, ADelInASourceNameIsWrittenAsAQuestionMark) {
    const std::string text = reportOf({failed("a\x7F" "b", {"invalid stoi argument", 0, 0, "the patch is empty"})}, "out");
    EXPECT_NE(text.find("\r\nin/a?b.repatch\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x7F'), std::string::npos) << text;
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
                    NeedCase{"AValueOutOfRange", {converted("A", {{2, 35, 111, "9", 9, 8}})}, true, false},
                    NeedCase{"ARename", {converted("A"), renamed("A", "A (2).fxp", "A.fxp")}, true, true},
                    NeedCase{"ADeviceName", {deviceRenamed("NUL")}, true, true},
                    NeedCase{"ASkippedSource", {converted("A"), skipped("A", "given before as in/A.repatch")}, true, true},
                    NeedCase{"AFailure", {failed("A", {"invalid stoi argument", 6, 24})}, true, true}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(BatchSummary, CountsThenListsFailuresSkipsAndRenamesThenTheReport) {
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
    EXPECT_EQ(summary.rfind("44 patches: 23 converted (23 renamed), 21 failed.\n\n21 failed:\nin/F1.repatch: ", 0), 0u)
        << summary;
    EXPECT_NE(summary.find("\nin/F20.repatch: invalid stoi argument (field 6, line 24)\n... and 1 more\n\n23 renamed:\n"
                           "in/P1.repatch -> P (1).fxp (P.fxp was taken by an earlier patch of this run)\n"),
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
              "2 patches: 2 converted (1 renamed), 0 failed.\n\n"
              "1 renamed:\nin/pad.repatch -> pad (2).fxp (pad.fxp was taken by an earlier patch of this run)\n\n"
              "Report: r");
}

// A name no Windows holds is told apart from a device name, in the box and in the report.
TEST(RunReport, ANameWindowsCannotHoldIsARenameWithItsReason) {
    const SourceOutcome refused =
        test::renamedOutcome("in/a:b.repatch", "out/a_b.fxp", NameChange::nameWindowsCannotHold, "out/a:b.fxp");
    const std::string boxLine = "\nin/a:b.repatch -> a_b.fxp (a:b.fxp is a name Windows cannot hold)\n";
    const std::string reportLines = "\r\nin/a:b.repatch\r\n    a_b.fxp: a:b.fxp is a name Windows cannot hold\r\n";
    EXPECT_NE(summaryText({refused}, "Report: r").find(boxLine), std::string::npos);
    EXPECT_NE(reportOf({refused}).find(reportLines), std::string::npos);
}

// A skipped entry is never taken for a failure: the box counts it and says why.
TEST(BatchSummary, ASkippedEntryIsNoFailureAndTheBoxSaysWhyItWasSkipped) {
    SourceOutcome linked{"in/Linked", std::nullopt, std::nullopt, {}};
    linked.skipped = "a linked folder is not entered";
    EXPECT_TRUE(needsSummary({converted("Pad"), linked}));
    EXPECT_EQ(summaryText({converted("Pad"), linked}, "Report: r"),
              "2 patches: 1 converted, 0 failed, 1 skipped.\n\n1 skipped:\nin/Linked: a linked folder is not entered\n\n"
              "Report: r");
}

// The presets whose patch is gone are listed and counted, a record that could not be read is
// said under the counts, and a failed source says that its earlier preset is kept.
TEST(RunReport, ListsThePresetsWhosePatchIsGoneAndTheRecordsThatCouldNotBeRead) {
    SourceOutcome broken = failed("Broken", {"invalid stoi argument", 0, 0, "the patch is empty"});
    broken.keptPreset = "Broken.fxp";
    const RunNotes notes{
        0, {{"out/Old Name.fxp", "/lib/Old Name.repatch"}, {"out/Sub/Gone.fxp", "/lib/Sub/Gone.repatch"}}, {"out/Sub"}};
    EXPECT_TRUE(needsReport({converted("Pad")}, {0, {{"out/Old Name.fxp", "/lib/Old Name.repatch"}}}));
    EXPECT_TRUE(needsReport({converted("Pad")}, {0, {}, {"out"}}));
    EXPECT_EQ(reportOf({converted("Pad"), broken}, "out", notes),
              "Murik RE Converter report\r\n"
              "Date: 2026-03-07 09:05:02 +01:00\r\n"
              "Export folder: out\r\n"
              "2 patches: 1 converted, 1 failed, 2 presets whose patch is gone.\r\n"
              "the record of presets in out/Sub could not be read: nothing there is replaced in this conversion\r\n"
              "\r\n"
              "1 failed:\r\n"
              "in/Broken.repatch\r\n"
              "    invalid stoi argument: the patch is empty; its earlier preset Broken.fxp is kept as it was\r\n"
              "\r\n"
              "2 presets whose patch is no longer there (kept):\r\n"
              "/lib/Old Name.repatch\r\n"
              "    Old Name.fxp\r\n"
              "/lib/Sub/Gone.repatch\r\n"
              "    Sub/Gone.fxp\r\n"
              "\r\n"
              "1 converted:\r\n"
              "in/Pad.repatch -> Pad.fxp\r\n");
    EXPECT_NE(reportOf({converted("Pad")}, "out", {0, {{"out/Old.fxp", "/lib/Old.repatch"}}})
                  .find("\r\n1 preset whose patch is no longer there (kept):\r\n"),
              std::string::npos);
}

TEST(BatchSummary, RemovedTemporariesAreCountedInTheCountsLine) {
    EXPECT_EQ(summaryText({converted("Pad")}, ""), "1 patch: 1 converted, 0 failed.");
    EXPECT_EQ(summaryText({converted("Pad")}, "", RunNotes{1}), "1 patch: 1 converted, 0 failed; 1 temporary file removed.");
    EXPECT_EQ(summaryText({converted("Pad")}, "Report: r", RunNotes{2}),
              "1 patch: 1 converted, 0 failed; 2 temporary files removed.\n\nReport: r");
}

}  // namespace
}  // namespace murik
