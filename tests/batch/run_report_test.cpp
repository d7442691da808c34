// The report's text, built from outcomes of a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/run_report.h"
#include "tests/support/mixed_run.h"

namespace murik {
namespace {

using test::converted;
using test::failed;
using test::keptOther;
using test::kMixedRun;
using test::renamed;
using test::reportOf;
using test::skipped;
using test::StringSink;

// A replaced older preset of the same patch is counted, not listed: its preset is where it was.
TEST(RunReport, CountsOlderPresetsOfTheSamePatchReplaced) {
    SourceOutcome replacing = converted("Warm Pad");
    replacing.placement->replacesOwn = true;
    // This one brings the rename: Lead.fxp stays with the other patch, and Lead goes to Sub/Lead
    // (2).fxp. The summary counts it twice more, as renamed and as another patch's preset kept.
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

// A source can stand in two sections, as each converted one is listed again at the end. The
// bracketed counts are therefore parts of the 6 converted, while the total adds up the outer ones:
// 6 converted, 2 failed and 1 skipped make 9.
TEST(RunReport, TellsWhatWentWrongFirstThenEveryConvertedSourceInSectionsHeadedByTheirCounts) {
    // The 3 is the number of temporary files removed; at 0 the summary leaves that clause out.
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
    // The offset is in minutes east of UTC: -570 is 9 hours 30 minutes west, so "-09:30". "0
    // failed" stays in the summary, while the clauses for kept presets and temporary files go when
    // there is nothing to count.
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
    // Offsets below an hour test the sign. In C++ -1 / 60 is 0, which has no sign, so a sign taken
    // from the hours would turn "-00:01" into "+00:01". 345 is 5 hours and 45 minutes.
    const struct {
        int offset;
        const char* text;
    } cases[] = {{0, "2026-03-07 09:05:02 +00:00"}, {1, "2026-03-07 09:05:02 +00:01"},
                 {-1, "2026-03-07 09:05:02 -00:01"}, {345, "2026-03-07 09:05:02 +05:45"}};
    for (const auto& c : cases) EXPECT_EQ(formattedTime({2026, 3, 7, 9, 5, 2, c.offset}), c.text) << c.offset;
}

TEST(RunReport, IsUtf8ThatNoNameCanBreak) {
    // Two kinds of trouble: 0xE9 alone is no UTF-8 sequence, while the line feed and the carriage
    // return are well-formed but would break a line. The first becomes U+FFFD, the other two '?',
    // and the valid C3 A9 passes unchanged.
    const std::string text = reportOf({converted("Caf\xC3\xA9"), converted("Caf\xE9\n")}, "o\rut");
    EXPECT_NE(text.find("Export folder: o?ut\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nin/Caf\xC3\xA9.repatch -> "), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nin/Caf\xEF\xBF\xBD?.repatch -> "), std::string::npos) << text;  // U+FFFD for 0xE9
    std::size_t lineFeeds = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        ++lineFeeds;
        EXPECT_EQ(text[at - 1], '\r') << "a line feed without its carriage return at " << at;
    }
    // Four header lines, a blank one, the heading "2 converted:" and its two sources make 8. A
    // line feed let through from the second source's name would add to them.
    EXPECT_EQ(lineFeeds, 8u);
}

// DEL is a control character too: a name holding one shows '?' there, as a terminal would act on it.
TEST(RunReport, ADelInASourceNameIsWrittenAsAQuestionMark) {
    // The literal is in two pieces because a hex escape takes in every hex digit after it: "\x7Fb"
    // would be read as the one number 7FB.
    const std::string text = reportOf({failed("a\x7F" "b", {"invalid stoi argument", 0, 0, "the patch is empty"})}, "out");
    EXPECT_NE(text.find("\r\nin/a?b.repatch\r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x7F'), std::string::npos) << text;
}

// The presets whose patch is gone are listed and counted, a record that could not be read is
// said under the counts, and a failed source says that its earlier preset is kept.
TEST(RunReport, ListsThePresetsWhosePatchIsGoneAndTheRecordsThatCouldNotBeRead) {
    SourceOutcome broken = failed("Broken", {"invalid stoi argument", 0, 0, "the patch is empty"});
    broken.keptPreset = "Broken.fxp";
    // In order: temporary files removed, pairs of a preset and its missing patch, and folders
    // whose record could not be read.
    const RunNotes notes{
        0, {{"out/Old Name.fxp", "/lib/Old Name.repatch"}, {"out/Sub/Gone.fxp", "/lib/Sub/Gone.repatch"}}, {"out/Sub"}};
    // One such preset or one unread record is enough to need a report, though the only source
    // converted without trouble.
    EXPECT_TRUE(needsReport({converted("Pad")}, {0, {{"out/Old Name.fxp", "/lib/Old Name.repatch"}}}));
    EXPECT_TRUE(needsReport({converted("Pad")}, {0, {}, {"out"}}));
    // The listed presets lose the export folder, "out/Sub/Gone.fxp" becoming "Sub/Gone.fxp", while
    // their patches and the folder of the unread record are written as given.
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
    // With a count of 1 the heading has to say "preset", not "presets".
    EXPECT_NE(reportOf({converted("Pad")}, "out", {0, {{"out/Old.fxp", "/lib/Old.repatch"}}})
                  .find("\r\n1 preset whose patch is no longer there (kept):\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace murik
