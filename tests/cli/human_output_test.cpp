/*
 * Pins, character for character, the text printed for a person: a line for each file, a warning
 * for each value out of range, and the closing block of totals, failures and report lines. The
 * tests build outcomes by hand and print them into a string stream, so no patch is read and no
 * preset is written. Closing lines take their totals from countsOf, which is given the same list
 * of files as the printer, and the notes of the run where there are any. A change of wording in
 * the printer therefore has to be made here too.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/human_output.h"
#include "tests/support/outcomes.h"

namespace murik::cli {
namespace {

TEST(HumanOutput, SaysWhatHappenedToEachFileAndWhere) {
    std::ostringstream out;
    // The values of an outcome are the source, the preset, the failure and the diagnostics. A
    // skipped source has neither preset nor failure, and its text in skipped is what the line
    // gives as the reason.
    SourceOutcome skipped{"again.repatch", std::nullopt, std::nullopt, {}};
    skipped.skipped = "given before as a.repatch";
    const SourceOutcome kept = test::renamedOutcome("k.repatch", "out/k (2).fxp", NameChange::heldByPreset, "out/k.fxp");
    // The name that is held is spelled Y.fxp, unlike the source y.repatch, to show that the line
    // repeats the held name as given and drops its folder.
    const SourceOutcome yours = test::renamedOutcome("y.repatch", "out/y (2).fxp", NameChange::heldByFile, "out/Y.fxp");
    const SourceOutcome folder = test::renamedOutcome("f.repatch", "out/f (2).fxp", NameChange::heldByFolder, "out/f.fxp");
    const SourceOutcome taken = test::renamedOutcome("Pad B.repatch", "out/Pad (2).fxp", NameChange::takenInRun, "out/Pad.fxp");
    SourceOutcome failedKeeping{"g.repatch", std::nullopt, ConversionFailure{"invalid stoi argument", 0, 0, "the patch is empty"}, {}};
    failedKeeping.keptPreset = "g.fxp";
    printFileLine(out, {"a.repatch", "out/a.fxp", std::nullopt, {}}, false);
    printFileLine(out, {"a.repatch", "out/a.fxp", std::nullopt, {}}, true);
    // A failure holds the error, the field, the line and the reason. The reason is printed in
    // place of the error when there is one, here "why"; the next failure has none, so its error
    // text is printed instead.
    printFileLine(out, {"b.repatch", std::nullopt, ConversionFailure{"invalid stoi argument", 6, 24, "why"}, {}}, false);
    printFileLine(out, {"c.repatch", std::nullopt, ConversionFailure{"could not write c.fxp: Disk full"}, {}}, false);
    printFileLine(out, {"e.repatch", std::nullopt, ConversionFailure{"invalid stoi argument", 0, 0, "the patch is empty"}, {}},
                  false);
    printFileLine(out, failedKeeping, false);
    printFileLine(out, taken, false);
    // The same outcome is printed again as a check: the verb changes, while the note on the taken
    // name stays.
    printFileLine(out, taken, true);
    printFileLine(out, test::renamedOutcome("CON.repatch", "out/CON_.fxp", NameChange::deviceName, "out/CON.fxp"), false);
    printFileLine(out, kept, false);
    printFileLine(out, yours, false);
    printFileLine(out, folder, false);
    printFileLine(out, skipped, false);
    // The values are the code, the field, the line, the text in the patch, the number read from it
    // and the top of the range. With code 2 the number is stored as it is: 9 stays 9 although the
    // top is 8.
    printDiagnostic(out, "d.repatch", {2, 35, 111, "9", 9, 8});
    // With code 1 the number is brought down to the top: 512 is stored as 96. The text is quoted
    // with its leading space, as the patch has it.
    printDiagnostic(out, "d.repatch", {1, 36, 114, " 512", 512, 96});
    EXPECT_EQ(out.str(),
              "converted a.repatch -> out/a.fxp\n"
              "checked a.repatch -> out/a.fxp\n"
              "failed b.repatch: why\n"
              "failed c.repatch: could not write c.fxp: Disk full\n"
              "failed e.repatch: the patch is empty\n"
              "failed g.repatch: the patch is empty; its earlier preset g.fxp is kept as it was\n"
              "converted Pad B.repatch -> out/Pad (2).fxp (Pad.fxp was taken by an earlier patch of this run)\n"
              "checked Pad B.repatch -> out/Pad (2).fxp (Pad.fxp was taken by an earlier patch of this run)\n"
              "converted CON.repatch -> out/CON_.fxp (CON.fxp is a device name on Windows)\n"
              "converted k.repatch -> out/k (2).fxp (k.fxp holds another patch's preset)\n"
              "converted y.repatch -> out/y (2).fxp (Y.fxp is a file of yours)\n"
              "converted f.repatch -> out/f (2).fxp (f.fxp is a folder)\n"
              "skipped again.repatch: given before as a.repatch\n"
              "warning: d.repatch: field 35, line 111: value \"9\" is out of range (code 2): 9 is beyond 0 to 8: "
              "stored as 9, past the top, as the patch has it\n"
              "warning: d.repatch: field 36, line 114: value \" 512\" is out of range (code 1): 512 is beyond 0 to 96: "
              "stored as 96, the top\n");
}

// The number in the name makes each failed source distinct, so the closing lines show which ones
// were listed and in what order.
SourceOutcome failedNamed(int k) {
    std::string source = "f";
    source += std::to_string(k);
    source += ".repatch";
    return {source, std::nullopt, ConversionFailure{"invalid stoi argument", 6, 24, "why"}, {}};
}

// Each case adds its failures to one converted file, so the total expected in the text is failures
// + 1.
struct ClosingCase {
    const char* name;
    int failures;
    std::vector<ReportOutcome> reports;
    bool check;
    std::string expected;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter; without
// it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const ClosingCase& c, std::ostream* out) { *out << c.name; }

class Closing : public testing::TestWithParam<ClosingCase> {};

// The totals, the failed sources once more (20 at most), then where the report is: what a window
// that Explorer opened shows last.
TEST_P(Closing, EndsWithTheTotalsTheFailuresAgainAndTheReport) {
    const ClosingCase& c = GetParam();
    std::vector<SourceOutcome> files = {{"a.repatch", "out/a.fxp", std::nullopt, {}}};
    for (int k = 1; k <= c.failures; ++k) files.push_back(failedNamed(k));
    std::ostringstream out;
    printClosing(out, files, countsOf(files), c.reports, c.check);
    EXPECT_EQ(out.str(), c.expected);
}

// Both ends are included: failedLines(1, 2) gives the lines of f1 and f2. The text has to match
// what failedNamed builds.
std::string failedLines(int from, int to) {
    std::string lines;
    for (int k = from; k <= to; ++k)
        lines += "failed f" + std::to_string(k) + ".repatch: why\n";
    return lines;
}

// With 21 failures the first 20 are listed and the rest become "... and 1 more", so f21 is counted
// but not named. In the first case a default ReportOutcome adds no line, just as an empty list of
// reports does in the second. The names become part of the test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Runs, Closing,
    testing::Values(
        ClosingCase{"Clean", 0, {ReportOutcome{}}, false, "1 patch: 1 converted, 0 failed.\n"},
        ClosingCase{"Checked", 0, {}, true, "1 patch: 1 checked, 0 failed.\n"},
        ClosingCase{"TwoFailed", 2, {{"Report: out/r.txt", false, "out/r.txt"}}, false,
                    "3 patches: 1 converted, 2 failed.\n" + failedLines(1, 2) + "Report: out/r.txt\n"},
        ClosingCase{"TwentyOneFailed", 21, {{"Report: out/r.txt", false, "out/r.txt"}}, false,
                    "22 patches: 1 converted, 21 failed.\n" + failedLines(1, 20) + "... and 1 more\nReport: out/r.txt\n"},
        ClosingCase{"TheReportCouldNotBeWritten", 1,
                    {{"The report could not be written to out/r.txt: Disk full", true, "out/r.txt", Problem{"Disk full"}}}, false,
                    "2 patches: 1 converted, 1 failed.\n" + failedLines(1, 1) +
                        "The report could not be written to out/r.txt: Disk full\n"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(HumanOutput, ASkippedEntryAndRemovedTemporariesHaveTheirLinesAndTheTotalsCountTheSkipped) {
    std::ostringstream out;
    SourceOutcome linked{"lib/Linked", std::nullopt, std::nullopt, {}};
    linked.skipped = "a linked folder is not entered";
    printFileLine(out, linked, false);
    printTemporariesRemoved(out, "out", 1);
    printTemporariesRemoved(out, "out/Pads", 3);
    printRecordUnreadable(out, "out/Soft");
    const std::vector<SourceOutcome> files = {linked, {"a.repatch", "out/a.fxp", std::nullopt, {}}};
    // The notes carry 4 removed temporaries and one preset whose patch is gone, and both reach the
    // totals line through countsOf. The skipped entry counts as a patch: 1 converted and 1 skipped
    // make 2.
    printClosing(out, files, countsOf(files, RunNotes{4, {{"out/g.fxp", "/lib/g.repatch"}}}), {}, false);
    EXPECT_EQ(out.str(),
              "skipped lib/Linked: a linked folder is not entered\n"
              "removed 1 temporary file of ended runs from out\n"
              "removed 3 temporary files of ended runs from out/Pads\n"
              "the record of presets in out/Soft could not be read: nothing there is replaced in this conversion\n"
              "2 patches: 1 converted, 0 failed, 1 skipped, 1 preset whose patch is gone; 4 temporary files removed.\n");
}

TEST(HumanOutput, ANameWindowsCannotHoldIsReportedAsARename) {
    std::ostringstream out;
    // The colon and the question mark each became an underscore in the preset's name, while the
    // note in brackets still shows the wanted name with both.
    printFileLine(out,
                  test::renamedOutcome("Lead:Colon?.repatch", "out/Lead_Colon_.fxp", NameChange::nameWindowsCannotHold,
                                       "out/Lead:Colon?.fxp"),
                  false);
    EXPECT_EQ(out.str(),
              "converted Lead:Colon?.repatch -> out/Lead_Colon_.fxp (Lead:Colon?.fxp is a name Windows cannot hold)\n");
}

TEST(HumanOutput, ControlCharactersFromAPatchNeverReachTheTerminal) {
    std::ostringstream out;
    // Escape, bell and delete each come out as one question mark, in the path as well as in the
    // value. As the value is more than a number, the line quotes it and says that it reads as 97;
    // the text " 512" in the first test, with just a space ahead, gets no such words.
    printDiagnostic(out, "e\x1b]0;x\a.repatch", {1, 36, 114, "\x1b[2J97\x7F", 97, 96});
    EXPECT_EQ(out.str(), "warning: e?]0;x?.repatch: field 36, line 114: value \"?[2J97?\" is out of range (code 1): "
                         "\"?[2J97?\" reads as 97, beyond 0 to 96: stored as 96, the top\n");
}

}  // namespace
}  // namespace murik::cli
