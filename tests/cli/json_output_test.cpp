/*
 * Checks the JSON document that scripts read: its totals, its entry for each file, the reports and
 * the notes of a run. Outcomes are built by hand and printed to a string, which most tests parse
 * again, so they compare values and not layout; one test compares the text itself with a dump of
 * the whole document. Totals are worked out by countsOf before printing, and notes go to it and to
 * the printer separately. Paths that are not UTF-8 are covered as well, since JSON text cannot
 * hold their bytes as they are.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/json_output.h"
#include "platform/path_bytes.h"
#include "tests/support/outcomes.h"

namespace murik::cli {
namespace {

using nlohmann::json;

// Prints without any run notes, so tests that need orphans, unreadable records or removed
// temporaries call printJsonReport themselves.
std::string printed(const std::vector<SourceOutcome>& files, bool check = false,
                    const std::vector<ReportOutcome>& reports = {}) {
    std::ostringstream out;
    printJsonReport(out, files, countsOf(files), reports, check);
    return out.str();
}

TEST(JsonReport, HoldsEveryFileInOrderWithNullsWhereNothingApplies) {
    SourceOutcome converted{"a.repatch", "out/a.fxp", std::nullopt, {{2, 35, 111, "9", 9, 8}}};
    SourceOutcome failed{"b.repatch", std::nullopt, ConversionFailure{"invalid stoi argument", 6, 24, "line 24 holds"}, {}};
    SourceOutcome unwritten{"c.repatch", std::nullopt,
                         ConversionFailure{"could not write c.fxp: Read-only file system", 0, 0, "not taken"}, {}};
    SourceOutcome empty{"d.repatch", std::nullopt, ConversionFailure{"invalid stoi argument", 0, 0, "the patch is empty"}, {}};
    const SourceOutcome renamed =
        test::renamedOutcome("Pad B.repatch", "out/Pad (2).fxp", NameChange::takenInRun, "out/Pad.fxp");
    // The renamed outcome has a preset and counts as converted, so the five files make 2 converted
    // and 3 failed.
    const json report = json::parse(printed({converted, failed, unwritten, empty, renamed}));
    EXPECT_EQ(report["converted"], 2);
    EXPECT_EQ(report["failed"], 3);
    EXPECT_EQ(report["removedTemporaries"], 0);
    ASSERT_EQ(report["files"].size(), 5u);

    const json& first = report["files"][0];
    EXPECT_EQ(first["source"], "a.repatch");
    EXPECT_EQ(first["preset"], "out/a.fxp");
    EXPECT_EQ(first["status"], "converted");
    // The parsed document is const, and reading a missing key from a const json is not allowed, so
    // these lines need the keys to be there and to hold null.
    EXPECT_TRUE(first["error"].is_null() && first["field"].is_null() && first["line"].is_null());
    EXPECT_TRUE(first["reason"].is_null() && first["renamedFrom"].is_null() && first["heldBy"].is_null());
    // The words are those of the warning printed for a person, and stored is 9, not 8: with code 2
    // the value goes into the preset as the patch has it.
    EXPECT_EQ(first["diagnostics"], json::parse(R"([{"code": 2, "field": 35, "line": 111, "value": "9",
        "stored": 9, "storedWords": "9 is beyond 0 to 8: stored as 9, past the top, as the patch has it"}])"));

    const json& second = report["files"][1];
    EXPECT_TRUE(second["preset"].is_null());
    EXPECT_EQ(second["status"], "failed");
    EXPECT_EQ(second["error"], "invalid stoi argument");
    EXPECT_EQ(second["field"], 6);
    EXPECT_EQ(second["line"], 24);
    EXPECT_TRUE(second["diagnostics"].is_array() && second["diagnostics"].empty());

    const json& third = report["files"][2];
    EXPECT_EQ(third["error"], "could not write c.fxp: Read-only file system");
    EXPECT_TRUE(third["field"].is_null() && third["line"].is_null());
    // Error and reason are both kept here, where the line printed for a person shows one of them.
    EXPECT_EQ(third["reason"], "not taken");

    const json& fourth = report["files"][3];
    EXPECT_EQ(fourth["error"], "invalid stoi argument");
    EXPECT_TRUE(fourth["field"].is_null() && fourth["line"].is_null());
    EXPECT_EQ(fourth["reason"], "the patch is empty");

    const json& fifth = report["files"][4];
    EXPECT_EQ(fifth["status"], "converted");
    EXPECT_EQ(fifth["preset"], "out/Pad (2).fxp");
    EXPECT_EQ(fifth["renamedFrom"], "out/Pad.fxp");
    EXPECT_TRUE(fifth["heldBy"].is_null()) << "taken in the run, not held on disk";
}

// What holds the name a renamed preset wanted, by its kind; the presets whose patch is gone,
// and the records that could not be read, beside the files.
TEST(JsonReport, SaysWhatHoldsAWantedNameAndListsThePresetsWhosePatchIsGone) {
    const std::vector<SourceOutcome> files = {
        test::renamedOutcome("a.repatch", "out/a (2).fxp", NameChange::heldByPreset, "out/a.fxp"),
        test::renamedOutcome("b.repatch", "out/b (2).fxp", NameChange::heldByFile, "out/b.fxp"),
        test::renamedOutcome("c.repatch", "out/c (2).fxp", NameChange::heldByFolder, "out/c.fxp")};
    // The notes hold, in order, the number of removed temporaries, the presets whose patch is gone
    // with the path of that patch, and the folders whose record could not be read.
    const RunNotes notes{0, {{"out/Old.fxp", "/lib/Old.repatch"}}, {"out/Soft"}};
    std::ostringstream out;
    // The notes are passed twice: countsOf needs them for the totals, and the printer for the
    // lists of orphans and unreadable records.
    printJsonReport(out, files, countsOf(files, notes), {}, false, notes);
    const json report = json::parse(out.str());
    EXPECT_EQ(report["files"][0]["heldBy"], "preset");
    EXPECT_EQ(report["files"][1]["heldBy"], "file");
    EXPECT_EQ(report["files"][2]["heldBy"], "folder");
    EXPECT_EQ(report["orphans"], json::parse(R"([{"preset": "out/Old.fxp", "source": "/lib/Old.repatch"}])"));
    EXPECT_EQ(report["unreadableRecords"], json::parse(R"(["out/Soft"])"));
    EXPECT_EQ(report["otherPatchesPresetsKept"], 1) << "a file of yours or a folder is no other patch's preset";
}

// The totals carry the words of the totals line as their keys, every one of them always there.
TEST(JsonReport, CountsUnderTheWordsOfTheTotalsLine) {
    const SourceOutcome kept = test::renamedOutcome("k.repatch", "out/k (2).fxp", NameChange::heldByPreset, "out/k.fxp");
    SourceOutcome skipped{"again.repatch", std::nullopt, std::nullopt, {}};
    skipped.skipped = "given before as first.repatch";
    // The last argument marks an older preset as replaced, which shows both in this file's entry
    // and in the total olderPresetsReplaced.
    SourceOutcome replacing = test::convertedOutcome("a.repatch", "out/a.fxp", true);
    replacing.diagnostics = {{1, 9, 33, "97", 97, 96}};
    // The four patches are 2 converted, 1 failed and 1 skipped. Renamed and out of range are
    // counted within the converted ones, so those numbers are not added to the sum.
    const std::vector<SourceOutcome> files = {replacing, kept, skipped,
                                           {"b.repatch", std::nullopt, ConversionFailure{"x", 0, 0, "y"}, {}}};
    const json report = json::parse(printed(files));
    const json expected = json::parse(R"({"patches": 4, "converted": 2, "renamed": 1, "withValuesOutOfRange": 1,
        "failed": 1, "skipped": 1, "otherPatchesPresetsKept": 1, "olderPresetsReplaced": 1,
        "removedTemporaries": 0})");
    // Walks the expected keys only, so the other keys of the document, such as files and reports,
    // do not disturb the comparison.
    for (const auto& [key, value] : expected.items()) EXPECT_EQ(report[key], value) << key;
    EXPECT_EQ(report["files"][0]["replaced"], true);
    EXPECT_EQ(report["files"][1]["replaced"], false);
    EXPECT_EQ(report["files"][2]["status"], "skipped");
    EXPECT_EQ(report["files"][2]["reason"], "given before as first.repatch");
    // With no reports the key holds an empty list, not null, so a script can loop over it without
    // a test.
    EXPECT_EQ(report["reports"], json::array());
}

TEST(JsonReport, ACheckSaysCheckedWhereARunSaysConverted) {
    const json report = json::parse(printed({{"a.repatch", "out/a.fxp", std::nullopt, {}}}, true));
    EXPECT_EQ(report["files"][0]["status"], "checked");
    EXPECT_EQ(report["checked"], 1);
    // The key of the total changes with the mode, so a check has "checked" and no "converted" at
    // all, not one of 0.
    EXPECT_FALSE(report.contains("converted"));
}

TEST(JsonReport, NamesTheReportsAndWhyOneCouldNotBeWritten) {
    // A report outcome holds its printed line, whether it failed, its path and the problem. The
    // document takes the path and the problem and leaves the printed line out.
    const std::vector<ReportOutcome> reports = {{"Report: a/r.txt", false, "a/r.txt"},
                                                {"The report could not be written", true, "b/r.txt", Problem{"Disk full"}}};
    const json report = json::parse(printed({{"a.repatch", "out/a.fxp", std::nullopt, {}}}, false, reports));
    EXPECT_EQ(report["reports"], json::parse(R"([{"path": "a/r.txt", "problem": null},
                                                 {"path": "b/r.txt", "problem": "Disk full"}])"));
}

TEST(JsonReport, CountsTheRemovedTemporariesAndGivesASkippedEntryItsReason) {
    SourceOutcome linked{"lib/Linked", std::nullopt, std::nullopt, {}};
    linked.skipped = "a linked folder is not entered";
    std::ostringstream out;
    // The notes go to countsOf alone, which is enough: the number of removed temporaries is read
    // from the counts, not from the notes given to the printer.
    printJsonReport(out, {linked}, countsOf({linked}, RunNotes{2}), {}, false);
    const json report = json::parse(out.str());
    EXPECT_EQ(report["removedTemporaries"], 2);
    EXPECT_EQ(report["converted"], 0);
    EXPECT_EQ(report["failed"], 0);
    EXPECT_EQ(report["skipped"], 1);
    EXPECT_EQ(report["files"][0]["status"], "skipped");
    EXPECT_EQ(report["files"][0]["reason"], "a linked folder is not entered");
    EXPECT_TRUE(report["files"][0]["error"].is_null());
}

TEST(JsonReport, BytesThatAreNotUtf8DoNotBreakTheDocument) {
    // The byte E9 followed by a full stop is not valid UTF-8. The JSON library throws on such text
    // when it dumps it in its default strict mode, so printing has to replace the byte.
    SourceOutcome file{"Caf\xE9.repatch", "Caf\xE9.fxp", std::nullopt, {}};
    // Declared outside the assertion because ASSERT_NO_THROW runs its statement in a block of its
    // own, and the value is needed afterwards.
    json report;
    ASSERT_NO_THROW(report = json::parse(printed({file})));
    EXPECT_EQ(report["files"][0]["status"], "converted");
}

// Returns a copy of the entry: the parsed document is a temporary that ends with this statement,
// so a reference into it would dangle.
json onlyFile(const SourceOutcome& file) { return json::parse(printed({file}))["files"][0]; }

TEST(JsonReport, APathThatIsNotUtf8HasItsExactBytesBesideIt) {
    const std::string source = "in/Caf\xE9 \xED\xA0\x80.repatch";  // a Latin-1 byte, an encoded surrogate
    const json file =
        onlyFile(test::renamedOutcome(source, "out/Caf\xE9.fxp", NameChange::nameWindowsCannotHold, "out/Caf\xE9 \x80.fxp"));
    // Each invalid byte becomes one U+FFFD: E9 gives one, and the three bytes of the encoded
    // surrogate give three. Different names could thus look the same, which the exact bytes beside
    // them prevent.
    EXPECT_EQ(file["source"], "in/Caf\uFFFD \uFFFD\uFFFD\uFFFD.repatch");
    // The expected text comes from pathBytesHex itself, so this checks which bytes are given, not
    // how they are written.
    EXPECT_EQ(file["sourceBytes"], platform::pathBytesHex(source));
    EXPECT_EQ(file["preset"], "out/Caf\uFFFD.fxp");
    EXPECT_EQ(file["presetBytes"], platform::pathBytesHex("out/Caf\xE9.fxp"));
    EXPECT_EQ(file["renamedFrom"], "out/Caf\uFFFD \uFFFD.fxp");
    EXPECT_EQ(file["renamedFromBytes"], platform::pathBytesHex("out/Caf\xE9 \x80.fxp"));
}

TEST(JsonReport, Utf8PathsStandAsTheyAreWithoutBytes) {
    const json file = onlyFile({"in/\xD0\x91\xD0\xB0\xD1\x81 \xF0\x9F\x8E\xB9.repatch", std::nullopt,
                                ConversionFailure{"invalid stoi argument", 6, 24, "line 24 holds"}, {}});
    EXPECT_EQ(file["source"], "in/\u0411\u0430\u0441 \U0001F3B9.repatch");
    // A path that is valid UTF-8 has no bytes key at all, whereas a path that does not apply keeps
    // its key with null. Scripts have to test the two in different ways.
    EXPECT_FALSE(file.contains("sourceBytes"));
    EXPECT_TRUE(file["preset"].is_null());
    EXPECT_FALSE(file.contains("presetBytes"));
    EXPECT_TRUE(file["renamedFrom"].is_null());
    EXPECT_FALSE(file.contains("renamedFromBytes"));
}

// Printed a file at a time, the report is still exactly what one dump of the whole document with
// two spaces of indent gives (what scripts and the user guide's examples have seen), for no
// file, one, and several with failures, renames, values out of range, bytes outside UTF-8,
// orphans and reports; parsed and dumped again, it is the same text.
TEST(JsonReport, IsPrintedExactlyAsOneDumpOfTheWholeDocument) {
    SourceOutcome diagnosed{"a.repatch", "out/a.fxp", std::nullopt,
                            {{2, 35, 111, "9", 9, 8}, {1, 9, 33, "97", 97, 96}}};
    SourceOutcome failed{"b\xE9.repatch", std::nullopt,
                         ConversionFailure{"invalid stoi argument", 6, 24, "line 24"}, {}};
    failed.keptPreset = "b.fxp";
    SourceOutcome skipped{"again.repatch", std::nullopt, std::nullopt, {}};
    skipped.skipped = "given before as a.repatch";
    // The empty run matters because a list without entries is laid out differently from one with
    // them, and the orphans and reports still have to follow it correctly.
    const std::vector<std::vector<SourceOutcome>> runs = {
        {},
        {test::convertedOutcome("one.repatch", "out/one.fxp")},
        {diagnosed, failed, skipped,
         test::renamedOutcome("Pad B.repatch", "out/Pad (2).fxp", NameChange::heldByPreset, "out/Pad.fxp", true)}};
    const RunNotes notes{0, {{"out/Old.fxp", "/lib/Old.repatch"}}, {"out/Soft"}};
    const std::vector<ReportOutcome> reports = {{"Report: out/r.txt", false, "out/r.txt"}};
    for (const std::vector<SourceOutcome>& files : runs) {
        std::ostringstream out;
        printJsonReport(out, files, countsOf(files, notes), reports, false, notes);
        const std::string text = out.str();
        // ordered_json keeps the keys in the order of the text. The plain json type sorts them by
        // name, and its dump would then differ from any text whose keys are in another order.
        const nlohmann::ordered_json whole = nlohmann::ordered_json::parse(text);
        // The dump ends without a line break, so the one that the printer adds is put on here.
        // Characters outside ASCII stay as they are, as the third argument is false.
        EXPECT_EQ(text, whole.dump(2, ' ', false, json::error_handler_t::replace) + "\n") << files.size() << " files";
        EXPECT_EQ(whole["files"].size(), files.size());
    }
}

}  // namespace
}  // namespace murik::cli
