/*
 * Runs the plug-in's batch conversion against real scratch folders and compares what the user
 * would meet: the message boxes in order, the files left in the export folder and the bytes of
 * presets and report. The fixture fills a BatchState the way the dialog would, puts a scripted
 * platform in place of the real one so that boxes are recorded instead of shown, and calls
 * convertAll with a fixed end time. Tests first add sources, then convert, then read the boxes and
 * folders. Two parameterized fixtures derive from it, one for the length limit of the failure list
 * and one for sources whose presets would share a name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>

#include "batch/presets_record.h"
#include "convert/default_image.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/scripted/scripted_platform.h"
#include "platform/temporary_names.h"
#include "plugin_batch/batch_conversion.h"
#include "tests/support/naming_cases.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

using Boxes = std::vector<std::string>;

// Fixed so that the report is the same byte for byte in each run. The report pads single digits
// with a zero, and the last value, 60, comes out there as the offset +01:00.
const platform::LocalTime kRunEnd{2026, 3, 7, 9, 5, 2, 60};
const std::string kReportName = "Murik RE Converter report.txt";
const std::string kBrokenWhy = ": invalid stoi argument (field 6, line 24): line 24 holds \"abc\" where a whole number belongs";

class BatchConversion : public ::testing::Test {
protected:
    // A source in the scratch folder, listed as the dialog would have listed it.
    std::string addSource(const std::string& name, const std::string& text) {
        // The path is joined by hand through fromPath, so names go through the same text form the
        // plug-in uses. Entries are appended without a bounds check, so a test must stay within
        // the capacity of sourcePaths.
        const std::string path = platform::fromPath(sources.path()) + platform::pathSeparator() + name;
        test::writeFile(path, text);
        batch.sourcePaths[batch.sourceCount++] = path;
        return path;
    }

    // The same in a folder of its own, so that sources can share a name (also where case is ignored).
    std::string addSourceApart(const std::string& name, const std::string& text) {
        // The folder is numbered with sourceCount before it is incremented below, so each call
        // gets a new one: "apart 0", then "apart 1".
        const std::string folder = sources.file("apart " + std::to_string(batch.sourceCount));
        std::filesystem::create_directory(platform::toPath(folder));
        const std::string path = folder + platform::pathSeparator() + name;
        test::writeFile(path, text);
        batch.sourcePaths[batch.sourceCount++] = path;
        return path;
    }

    // Both images are fixture members, so a second call in one test starts with whatever the first
    // left in working.
    void convert() { convertAll(batch, working, defaults, [] { return kRunEnd; }); }

    std::string presetIn(const test::TempFolder& folder, const std::string& name) const {
        return folder.file(name + ".fxp");
    }

    // Follows batch.exportFolder at the time of the call, so a test that redirects the export also
    // moves the paths given here and by report().
    std::string exported(const std::string& fileName) const {
        return batch.exportFolder.str() + platform::pathSeparator() + fileName;
    }

    std::string report() const { return exported(kReportName); }

    // The presets and the report, not the record of presets and its lock.
    std::size_t filesExported() const {
        // Counts what is on disk, so a preset that overwrote another shows up as one file too few.
        const std::vector<platform::FolderEntry> entries = platform::listFolder(batch.exportFolder.str()).entries;
        return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [](const platform::FolderEntry& e) {
            return e.name != kRecordFileName && e.name != kRecordLockName;
        }));
    }

    // Declaration order matters: the override is built from boxes, and because members are
    // destroyed in reverse order it ends while boxes still exists.
    platform::ScriptedPlatform boxes;
    platform::ScopedOverride use{boxes};
    test::TempFolder sources;
    test::TempFolder presets;
    BatchState batch;
    ParameterImage defaults = makeDefaultImage();
    ParameterImage working{};

    // Runs before each test body, so a test that wants another export folder simply assigns it
    // afterwards.
    void SetUp() override { batch.exportFolder = presets.path().string(); }
};

TEST_F(BatchConversion, AnEmptyListShowsAndWritesNothing) {
    convert();
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(presets.listing(), "");
}

TEST_F(BatchConversion, EverySourceBecomesAPresetBetweenTheTwoBoxes) {
    addSource("Bass.repatch", test::makePatch());
    addSource("Warm Pad.repatch", test::makePatch());
    convert();
    EXPECT_EQ(boxes.messageBoxes(), (Boxes{"Started Converting", "Finished Converting"}));
    EXPECT_EQ(presets.listing(), "Bass.fxp Warm Pad.fxp");
    // The path of the last source stays in the batch after the run.
    EXPECT_EQ(batch.currentSourcePath, batch.sourcePaths[1].view());
    // The size is the same for the other preset names tested here, long or short, because the name
    // lies in a fixed field of 28 bytes at offset 28.
    EXPECT_EQ(test::readFile(presetIn(presets, "Bass")).size(), 4152u);
}

// Those of ended runs were last written two hours ago; a live run's, just now.
TEST_F(BatchConversion, TemporariesOfEndedRunsInTheExportFolderGoAndTheLastBoxCountsThem) {
    addSource("Bass.repatch", test::makePatch());
    const std::string running = platform::temporaryFileName(platform::processId(), 999999);
    // The third name carries this process's own id and keeps its fresh write time, so it stands
    // for a run still going on.
    for (const std::string& name : {platform::temporaryFileName(1234, 1), platform::temporaryFileName(1234, 2), running})
        test::writeFile(presets.file(name), "x");
    // Ageing has to come after writing, since writing sets the time anew. Only the two names of
    // process 1234 are aged.
    for (const std::uint64_t ended : {1, 2}) test::writtenAgo(presets.file(platform::temporaryFileName(1234, ended)), test::kLongAgo);
    convert();
    // The removal alone brings up a third box, although nothing failed or was renamed; no report
    // is written for it, as the listing shows.
    EXPECT_EQ(boxes.messageBoxes(), (Boxes{"Started Converting", "Finished Converting",
                                           "1 patch: 1 converted, 0 failed; 2 temporary files removed."}));
    EXPECT_EQ(presets.listing(), "Bass.fxp " + running);
}

TEST_F(BatchConversion, ADiagnosticShowsOnlyItsCodeAndTheRunGoesOn) {
    // Field 35 with 9 is what shows "2", as later tests with that field alone confirm; field 36
    // with 97 adds the "1". Neither stops the conversion, and no summary box follows.
    addSource("Odd.repatch", test::makePatch({{35, "9"}, {36, "97"}}));
    convert();
    EXPECT_EQ(boxes.messageBoxes(), (Boxes{"Started Converting", "2", "1", "Finished Converting"}));
    EXPECT_EQ(presets.listing(), "Murik RE Converter report.txt Odd.fxp");  // the report holds the values
}

TEST_F(BatchConversion, AFailedFileIsListedAfterTheRunAndTheOthersStillConvert) {
    // The broken source comes first, so the good preset proves that the run went on past the
    // failure.
    addSource("Broken.repatch", test::makePatch({{6, "abc"}}));
    addSource("Good.repatch", test::makePatch());
    convert();
    const Boxes shown = boxes.messageBoxes();
    // An ASSERT, because the lines below index into the boxes and would read past the end if one
    // were absent.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], "Finished Converting");
    EXPECT_EQ(shown[2], "2 patches: 1 converted, 1 failed.\n\n1 failed:\n" + sources.file("Broken.repatch") +
                            kBrokenWhy + "\n\nReport: " + report());
    EXPECT_EQ(presets.listing(), "Good.fxp Murik RE Converter report.txt");
}

TEST_F(BatchConversion, AnExportFolderThatIsGoneIsReportedForEveryFile) {
    addSource("A.repatch", test::makePatch());
    addSource("B.repatch", test::makePatch());
    // The folder is never created, and the run does not create it either: each write fails on its
    // own, and the second source is still tried after the first.
    batch.exportFolder = presets.file("gone");
    convert();
    const Boxes shown = boxes.messageBoxes();
    ASSERT_EQ(shown.size(), 3u);
    // Only the beginning and the part before each reason are compared, since the rest is worded by
    // the system.
    EXPECT_EQ(shown[2].rfind("2 patches: 0 converted, 2 failed.\n\n2 failed:\n", 0), 0u) << shown[2];
    EXPECT_NE(shown[2].find("could not write A.fxp: "), std::string::npos) << shown[2];
    EXPECT_NE(shown[2].find("could not write B.fxp: "), std::string::npos) << shown[2];
}

TEST_F(BatchConversion, RefusedSourcesAreListedAsFailed) {
    addSource("A.repatch", test::makePatch());
    // A refused source is not in sourcePaths, yet it counts: one listed plus one refused make "2
    // patches". This path is itself short, so being in refusedSources is what selects the reason,
    // not its length.
    batch.refusedSources.push_back("C:\\very\\long\\path.repatch");
    convert();
    const Boxes shown = boxes.messageBoxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], "2 patches: 1 converted, 1 failed.\n\n1 failed:\nC:\\very\\long\\path.repatch: the path is "
                        "longer than 255 characters: the plug-in's list takes paths of at most 255 characters"
                        "\n\nReport: " + report());
    EXPECT_EQ(presets.listing(), "A.fxp Murik RE Converter report.txt");
}

TEST_F(BatchConversion, NamesAlikeInTheirFirst24CharactersGiveTwoPresets) {
    addSource("Evolving Texture Pad Long A.repatch", test::makePatch());
    addSource("Evolving Texture Pad Long B.repatch", test::makePatch());
    convert();
    // The stem is cut to 24 characters, "Evolving Texture Pad Lon". For the second preset " (2)"
    // takes four of them, so the name is cut to 20, "Evolving Texture Pad", and the result is 24
    // again.
    EXPECT_EQ(presets.listing(), "Evolving Texture Pad (2).fxp Evolving Texture Pad Lon.fxp Murik RE Converter report.txt");
    // the contents keep the whole base name
    EXPECT_EQ(test::readFile(presets.file("Evolving Texture Pad Lon.fxp")).substr(28, 28),
              std::string("Evolving Texture Pad Long A") + '\0');
    EXPECT_EQ(test::readFile(presets.file("Evolving Texture Pad (2).fxp")).substr(28, 28),
              std::string("Evolving Texture Pad Long B") + '\0');
}

TEST_F(BatchConversion, NamesWithSpacesDotsAmpersandsAndAccentsKeepThem) {
    // "v1.2 Lead" shows that only the last extension is dropped, not all after the first dot. The
    // accented name is given as UTF-8 text.
    for (const char* name : {"Warm Pad.repatch", "v1.2 Lead.repatch", "Drum & Bass.repatch", "Café.repatch"})
        addSource(name, test::makePatch());
    convert();
    EXPECT_EQ(boxes.messageBoxes(), (Boxes{"Started Converting", "Finished Converting"}));
    const std::string folder = platform::fromPath(presets.path()) + platform::pathSeparator();
    for (const char* name : {"Warm Pad.fxp", "v1.2 Lead.fxp", "Drum & Bass.fxp", "Café.fxp"})
        EXPECT_EQ(test::readFile(folder + name).size(), 4152u) << name;
}

TEST_F(BatchConversion, ASourceRemovedMidRunIsListedAndTheRestConverts) {
    // The value out of range is there to open box "2" while A is being converted, which gives the
    // hook below its moment.
    addSource("A.repatch", test::makePatch({{35, "9"}}));
    addSource("B.repatch", test::makePatch());
    addSource("C.repatch", test::makePatch());
    boxes.whileMessageBoxOpen = [this](const std::string& text) {
        // B vanishes after the run has started but before its turn, so this also shows that
        // sources are opened one at a time and not all up front.
        if (text == "2") std::filesystem::remove(sources.file("B.repatch"));
    };
    convert();
    EXPECT_EQ(presets.listing(), "A.fxp C.fxp Murik RE Converter report.txt");
    // Windows words the reason its own way
    const std::string reason = std::filesystem::path::preferred_separator == '/' ? std::strerror(ENOENT) : "";
    // Where the reason is left empty, the search still requires everything up to the colon and
    // space before it.
    EXPECT_NE(boxes.messageBoxes().back().find("B.repatch: invalid stoi argument: the patch could not be opened: " +
                                               reason),
              std::string::npos) << boxes.messageBoxes().back();
}

// The list is converted entry by entry, as it always was: unlike a library run's, its sources are
// not looked at for the same file given twice.
TEST_F(BatchConversion, AFileListedTwiceConvertsTwice) {
    const std::string pad = addSource("Pad.repatch", test::makePatch());
    // Appends the same path without writing the file again, so both entries name one file on disk.
    batch.sourcePaths[batch.sourceCount++] = pad;
    convert();
    EXPECT_EQ(presets.listing(), "Murik RE Converter report.txt Pad (2).fxp Pad.fxp");
    EXPECT_EQ(boxes.messageBoxes().back(), "2 patches: 2 converted (1 renamed), 0 failed.\n\n1 renamed:\n" + pad +
                                               " -> Pad (2).fxp (Pad.fxp was taken by an earlier patch of this run)"
                                               "\n\nReport: " + report());
}

TEST_F(BatchConversion, ALongListOfFailuresIsCutShort) {
    // An empty text is not a patch, so all 25 sources fail. Failures are listed in source order:
    // Bad0 to Bad19 make the 20 that are shown, Bad20 is the first left out, and 5 are counted as
    // more.
    for (int i = 0; i < 25; ++i) addSource("Bad" + std::to_string(i) + ".repatch", "");
    convert();
    const std::string summary = boxes.messageBoxes().back();
    EXPECT_EQ(summary.rfind("25 patches: 0 converted, 25 failed.\n\n25 failed:\n", 0), 0u);
    EXPECT_NE(summary.find("Bad19.repatch"), std::string::npos);
    EXPECT_EQ(summary.find("Bad20.repatch"), std::string::npos);
    EXPECT_NE(summary.find("\n... and 5 more"), std::string::npos);
}

// The failure summary lists the first 20 failures, then says how many more there were.
struct SummaryCase {
    int failures;
    int listed;
    std::string tail;  // after the listed lines
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SummaryCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const SummaryCase& row, std::ostream* out) { *out << row.failures << " failures"; }

class FailureSummary : public BatchConversion, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(FailureSummary, ListsAtMostTwentyFailuresAndCountsTheRest) {
    // Used both for creating the sources and for the expected lines, so the two cannot drift
    // apart.
    const auto source = [](int i) { return "Bad" + std::to_string(i) + ".repatch"; };
    for (int i = 0; i < GetParam().failures; ++i) addSource(source(i), test::makePatch({{6, "abc"}}));
    convert();
    const std::string n = std::to_string(GetParam().failures);
    // The plural is fixed here, which holds as long as no row has just one failure: the summary
    // then says "1 patch".
    std::string expected = n + " patches: 0 converted, " + n + " failed.\n\n" + n + " failed:";
    for (int i = 0; i < GetParam().listed; ++i)
        expected.append("\n").append(sources.file(source(i))).append(kBrokenWhy);
    EXPECT_EQ(boxes.messageBoxes().back(), expected + GetParam().tail + "\n\nReport: " + report());
}

// The rows lie on both sides of the limit: 19 and 20 are listed in full with no tail, and 21 is
// the first to be cut.
INSTANTIATE_TEST_SUITE_P(BatchConversion, FailureSummary,
                         testing::Values(SummaryCase{19, 19, ""}, SummaryCase{20, 20, ""},
                                         SummaryCase{21, 20, "\n... and 1 more"}));

TEST_F(BatchConversion, TheSameBatchCanBeConvertedAgain) {
    addSource("A.repatch", test::makePatch());
    convert();
    const std::string first = test::readFile(presetIn(presets, "A"));
    // The second run replaces A.fxp instead of numbering a new file beside it. Equal bytes also
    // show that nothing left in the working image by the first run leaks into the second.
    convert();
    EXPECT_EQ(test::readFile(presetIn(presets, "A")), first);
    EXPECT_EQ(batch.sourceCount, 1);
    // Two boxes per run: replacing the preset of the same patch is not a reason for a summary.
    EXPECT_EQ(boxes.messageBoxes().size(), 4u);
}

// ---------------------------------------------------------------------------------------------
// Sources whose presets would share a name, natively and under Wine, whose file system ignores
// case as Windows' does: the same files on both.

class BatchCollisions : public BatchConversion, public testing::WithParamInterface<test::NamingCase> {};

TEST_P(BatchCollisions, NoPresetOfTheRunOverwritesAnotherAndTheRenamedAreListed) {
    const test::NamingCase& row = GetParam();
    std::vector<std::string> paths;
    // Each source gets its own folder, because a run may hold names that are equal or differ only
    // in case and could not lie side by side.
    for (const test::NamedSource& source : row.run)
        paths.push_back(addSourceApart(source.name + ".repatch", source.converts ? test::makePatch() : test::makePatch({{6, "abc"}})));
    convert();
    const Boxes shown = boxes.messageBoxes();
    std::size_t converted = 0;
    bool clean = true;
    // row.told() runs parallel to row.run. One failed source, or one whose entry names a holder of
    // the wanted name, is enough for a summary and a report.
    for (std::size_t at = 0; at < row.run.size(); ++at) {
        converted += row.run[at].converts ? 1 : 0;
        clean = clean && row.run[at].converts && test::holderOf(row.told()[at]).empty();
    }
    ASSERT_EQ(shown.size(), clean ? 2u : 3u) << testing::PrintToString(shown);
    EXPECT_EQ(filesExported(), converted + (clean ? 0 : 1)) << "the presets and, after renames or failures, the report";
    for (std::size_t at = 0; at < row.run.size(); ++at) {
        if (!row.run[at].converts) continue;
        const std::string& source = row.run[at].name;
        const std::string fileName = test::givenFileName(row.told()[at]);
        const std::string preset = test::readFile(exported(fileName));
        // The name inside the preset comes from the source and not from the numbered file name. It
        // is padded with zeros, cut to 27 bytes and closed with a zero: "Pad" gives 3 letters and
        // 25 zeros.
        EXPECT_EQ(preset.substr(28, 28), (platform::presetTextOf(source) + std::string(28, '\0')).substr(0, 27) + '\0')
            << fileName;
        // Without failures or renames there are just two boxes, so shown[2] must not be touched.
        if (clean) continue;
        const bool renamed = !test::holderOf(row.told()[at]).empty();
        const std::string line = "\n" + paths[at] + " -> " + fileName + " (";
        // Compares both ways: a renamed source must have its line in the summary, and one that
        // kept its name must not.
        EXPECT_EQ(shown[2].find(line) != std::string::npos, renamed) << shown[2] << "\nand " << line;
    }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Runs, BatchCollisions, testing::ValuesIn(test::namingCasesAsFilesInOneFolder()),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(BatchConversion, ASecondRunGivesTheSameFiles) {
    for (const char* name : {"Pad", "pad", "Pad (2)"}) addSourceApart(std::string(name) + ".repatch", test::makePatch());
    convert();
    const std::string first = presets.listing();
    const std::string firstReport = test::readFile(report());
    convert();
    EXPECT_EQ(presets.listing(), first);
    // Names are compared without regard to case: "pad" meets "Pad" and becomes "pad (2)", which in
    // turn is what "Pad (2)" meets, so that one becomes "Pad (2) (2)". Each keeps its own
    // spelling.
    EXPECT_EQ(first, "Murik RE Converter report.txt Pad (2) (2).fxp Pad.fxp pad (2).fxp");
    // the same report, each preset now replacing its own older one
    std::string second = test::readFile(report());
    const std::string replacing = "; 3 older presets of the same patches replaced";
    // The search includes the full stop and line end, to pin the phrase to the end of its line,
    // but only the phrase is erased. What remains must equal the first report, which works because
    // the end time is fixed.
    const std::size_t at = second.find(replacing + ".\r\n");
    ASSERT_NE(at, std::string::npos) << second;
    EXPECT_EQ(second.erase(at, replacing.size()), firstReport);
}

TEST_F(BatchConversion, AnyOtherFileOnANumberedNameIsKept) {
    // Content that is no preset, and at 5000 bytes of another size, so an overwrite could not go
    // unnoticed.
    const std::string other(5000, 'x');
    test::writeFile(exported("Pad (2).fxp"), other);
    addSourceApart("Pad.repatch", test::makePatch());
    addSourceApart("Pad.repatch", test::makePatch());
    convert();
    EXPECT_EQ(test::readFile(exported("Pad (2).fxp")), other);
    // The first Pad takes the plain name; the second finds (2) held by the foreign file and moves
    // on to (3). Its inner name stays "Pad".
    const std::string third = test::readFile(exported("Pad (3).fxp"));
    EXPECT_EQ(third.size(), 4152u);
    EXPECT_EQ(third.substr(28, 4), std::string("Pad") + '\0');
}

// The whole run as the musician meets it: the summary box and the report, byte for byte.
TEST_F(BatchConversion, TheSummaryAndTheReportTellFailuresRenamesAndValuesOutOfRange) {
    const std::string warm = addSource("Warm Pad.repatch", test::makePatch());
    const std::string odd = addSource("Odd.repatch", test::makePatch({{35, "9"}}));
    const std::string broken = addSource("Broken.repatch", test::makePatch({{6, "abc"}}));
    // The 24th character is the space after "Version", so the cut name ends in a space and the
    // file is "Brightness Lead Version .fxp". With " (2)" the stem is cut to 20, "Brightness Lead
    // Vers".
    const std::string kLong = "Brightness Lead Version 2 ";  // cut to 24 characters, both alike
    const std::string a = addSource(kLong + "A.repatch", test::makePatch());
    const std::string b = addSource(kLong + "B.repatch", test::makePatch());
    convert();
    // The figures in brackets are part of the 4 converted, not added to them: 4 and 1 make the 5
    // patches. The same line stands in the box and in the report.
    const std::string counts = "5 patches: 4 converted (1 renamed, 1 with values out of range), 1 failed.";
    // The box lists failures and renames, but mentions values out of range only in the counts;
    // their details are left to the report. Its line ends are bare \n, where the report has \r\n.
    EXPECT_EQ(boxes.messageBoxes(),
              (Boxes{"Started Converting", "2", "Finished Converting",
                     counts + "\n\n1 failed:\n" + broken + kBrokenWhy + "\n\n1 renamed:\n" + b +
                         " -> Brightness Lead Vers (2).fxp (Brightness Lead Version .fxp was taken by an earlier patch "
                         "of this run)\n\nReport: " + report()}));
    EXPECT_EQ(presets.listing(), "Brightness Lead Vers (2).fxp Brightness Lead Version .fxp Murik RE Converter report.txt "
                                 "Odd.fxp Warm Pad.fxp");
    // The last section lists every converted source in source order, so renamed patches and those
    // with values out of range appear there a second time.
    EXPECT_EQ(test::readFile(report()),
              "Murik RE Converter report\r\n"
              "Date: 2026-03-07 09:05:02 +01:00\r\n"
              "Export folder: " + batch.exportFolder.str() + "\r\n" + counts + "\r\n"
              "\r\n"
              "1 failed:\r\n" + broken + "\r\n"
              "    invalid stoi argument (field 6, line 24): line 24 holds \"abc\" where a whole number belongs\r\n"
              "\r\n"
              "1 renamed:\r\n" + b + "\r\n"
              "    Brightness Lead Vers (2).fxp: Brightness Lead Version .fxp was taken by an earlier patch of this run\r\n"
              "\r\n"
              "1 with values out of range:\r\n" + odd + "\r\n"
              "    field 35, line 111: 9 is beyond 0 to 8: stored as 9, past the top, as the patch has it\r\n"
              "\r\n"
              "4 converted:\r\n" +
                  warm + " -> Warm Pad.fxp\r\n" +
                  odd + " -> Odd.fxp\r\n" +
                  a + " -> Brightness Lead Version .fxp\r\n" +
                  b + " -> Brightness Lead Vers (2).fxp\r\n");
}

TEST_F(BatchConversion, OnlyValuesOutOfRangeShowNoSummaryAndLeaveTheReport) {
    addSource("Odd.repatch", test::makePatch({{35, "9"}}));
    convert();
    EXPECT_EQ(boxes.messageBoxes(), (Boxes{"Started Converting", "2", "Finished Converting"}));
    // Searched for with its line ends, so that the section heading is found and not the similar
    // words in the counts.
    EXPECT_NE(test::readFile(report()).find("\r\n1 with values out of range:\r\n"), std::string::npos);
}

TEST_F(BatchConversion, ACleanRunWritesNoReportAndRemovesAnOlderOne) {
    // The old report is recognized by its name alone; its content here is nothing a run would
    // write.
    test::writeFile(report(), "about presets since replaced");
    addSource("Bass.repatch", test::makePatch());
    convert();
    EXPECT_EQ(boxes.messageBoxes(), (Boxes{"Started Converting", "Finished Converting"}));
    EXPECT_EQ(presets.listing(), "Bass.fxp");
}

TEST_F(BatchConversion, AReportThatCannotBeWrittenFailsAloneAndTheSummarySaysSo) {
    // Puts a folder on the report's own path, which makes just that write fail while presets can
    // still be written beside it.
    std::filesystem::create_directory(platform::toPath(report()));  // no file can replace a folder
    addSource("Broken.repatch", test::makePatch({{6, "abc"}}));
    addSource("Bass.repatch", test::makePatch());
    convert();
    const std::string summary = boxes.messageBoxes().back();
    const std::string told = "\n\nThe report could not be written to " + report() + ": ";
    EXPECT_NE(summary.find(told), std::string::npos) << summary;
    // Something must follow the colon and space; the wording is the system's, so only its presence
    // is checked.
    EXPECT_GT(summary.size(), summary.find(told) + told.size()) << "no reason given: " << summary;
    // The report name in this listing is the folder made above, which the run has left in place.
    EXPECT_EQ(presets.listing(), "Bass.fxp Murik RE Converter report.txt");
    EXPECT_TRUE(std::filesystem::is_directory(platform::toPath(report())));
}

TEST_F(BatchConversion, AnUnwrittenReportIsToldAlsoWhenNothingElseWouldBe) {
    std::filesystem::create_directory(platform::toPath(report()));
    addSource("Odd.repatch", test::makePatch({{35, "9"}}));
    convert();
    const Boxes shown = boxes.messageBoxes();
    // The same source without the blocked report gives three boxes and no summary, so the fourth
    // is due to the failed write alone.
    ASSERT_EQ(shown.size(), 4u) << testing::PrintToString(shown);
    EXPECT_EQ(shown[3].rfind("1 patch: 1 converted (1 with values out of range), 0 failed.\n\nThe report could not be "
                             "written to " + report() + ": ", 0),
              0u)
        << shown[3];
    EXPECT_EQ(test::readFile(presetIn(presets, "Odd")).size(), 4152u);
}

TEST_F(BatchConversion, AnExportFolderGoneBeforeTheReportLeavesTheSummaryToTellIt) {
    addSource("Broken.repatch", test::makePatch({{6, "abc"}}));
    boxes.whileMessageBoxOpen = [this](const std::string& text) {
        // The report is written after this box closes, so deleting the folder now hits the report
        // but not the conversions before it.
        if (text == "Finished Converting") std::filesystem::remove_all(presets.path());
    };
    convert();
    const std::string summary = boxes.messageBoxes().back();
    EXPECT_NE(summary.find("\n\nThe report could not be written to " + report() + ": "), std::string::npos) << summary;
    // Trying to write the report must not bring the deleted folder back.
    EXPECT_FALSE(std::filesystem::exists(presets.path()));
}

}  // namespace
}  // namespace murik
