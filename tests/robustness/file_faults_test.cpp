// A batch against a file system that fails under it. Each case: every failed file is listed
// with why, the files that could be written are complete, and nothing that was on disk before
// is lost: an older preset of the same name stays as it was unless a complete one replaces it,
// and no temporary file is left behind.
//
// Read-only folders: the tests run as root, where permission bits do not bind, and every
// temporary name is a write's own, so no file here can stand in its way; natively a read-only
// mount does it for real (full_disk_test.cpp). A read-only preset the writer refuses itself.
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>

#include "batch_on_disk.h"
#include "platform/files.h"
#include "platform/temporary_names.h"
#include "tests/support/patch_builder.h"
#include "tests/support/records.h"

namespace murik::robustness {
namespace {

namespace fs = std::filesystem;

void makeFolder(const fs::path& folder) { fs::create_directories(folder); }

// ---------------------------------------------------------------------------------------------
// The export folder is unusable from the start.

struct FolderFault {
    const char* what;
    std::function<void(const fs::path& folder)> make;  // the folder exists and holds older A.fxp and B.fxp
    std::function<void(const fs::path& folder)> undo;  // back to a usable folder
    std::string reason;                                // what the writer says it met
    bool presetsStay = false;                          // the older presets are there still
};

void PrintTo(const FolderFault& row, std::ostream* out) { *out << row.what; }

class FileFaultFolder : public BatchOnDisk, public testing::WithParamInterface<FolderFault> {};

TEST_P(FileFaultFolder, EveryFileIsReportedAndTheDiskStaysAsItWas) {
    const FolderFault& fault = GetParam();
    const fs::path folder = scratch.path() / "presets";
    makeFolder(folder);
    writeOlderPresets(folder, {{"A.fxp", "A.repatch"}, {"B.fxp", "B.repatch"}});
    setExportFolder(folder);
    const std::string a = addSource("A.repatch", test::makePatch());
    const std::string b = addSource("B.repatch", test::makePatch());
    fault.make(folder);
    const Snapshot before = snapshot(scratch.path());

    convert();
    const std::string keptA = fault.presetsStay ? "A.fxp" : "";
    const std::string keptB = fault.presetsStay ? "B.fxp" : "";
    expectShown({{a, unwritten("A.fxp", fault.reason), keptA}, {b, unwritten("B.fxp", fault.reason), keptB}});
    EXPECT_EQ(snapshot(scratch.path()), before) << "the failed run changed the disk";

    // once the fault is mended the same batch converts in full
    fault.undo(folder);
    boxes.calls.clear();
    convert();
    expectShown({});
    EXPECT_EQ(listing(folder), "A.fxp B.fxp");
    EXPECT_EQ(test::readFile((folder / "A.fxp").string()), cleanPreset(a, "A"));
    EXPECT_EQ(test::readFile((folder / "B.fxp").string()), cleanPreset(b, "B"));
}

// Without a single write bit.
void makePresetsReadOnly(const fs::path& folder) {
    for (const char* name : {"A.fxp", "B.fxp"}) fs::permissions(folder / name, fs::perms::owner_read | fs::perms::group_read);
}

INSTANTIATE_TEST_SUITE_P(
    ExportFolder, FileFaultFolder,
    testing::Values(
        FolderFault{"Missing", [](const fs::path& folder) { fs::remove_all(folder); },
                    [](const fs::path& folder) { makeFolder(folder); }, systemReason(ENOENT)},
        FolderFault{"AFileInItsPlace",
                    [](const fs::path& folder) {
                        fs::remove_all(folder);
                        test::writeFile(folder.string(), "a file, not a folder");
                    },
                    [](const fs::path& folder) {
                        fs::remove(folder);
                        makeFolder(folder);
                    },
                    systemReason(ENOTDIR)},
        FolderFault{"ReadOnlyPresets", makePresetsReadOnly,
                    [](const fs::path& folder) {
                        for (const char* name : {"A.fxp", "B.fxp"}) fs::permissions(folder / name, fs::perms::owner_all);
                    },
                    "the preset is read-only", true}),
    [](const testing::TestParamInfo<FolderFault>& row) { return std::string(row.param.what); });

// ---------------------------------------------------------------------------------------------
// The export folder goes while the run is on: the host's message loop runs inside the diagnostic
// box "2", where anything on the machine may happen to the folder.

struct MidRunFault {
    const char* what;
    int duringSource;  // 0, 1 or 2: the source (A, B, C) whose diagnostic box is open
    std::function<void(const fs::path& folder, const fs::path& elsewhere)> act;
    std::vector<bool> converted;  // A, B, C
    int posixError;
};

void PrintTo(const MidRunFault& row, std::ostream* out) { *out << row.what; }

class FileFaultMidRun : public BatchOnDisk, public testing::WithParamInterface<MidRunFault> {};

TEST_P(FileFaultMidRun, TheFilesAfterItAreReportedAndTheOnesBeforeItStayWhole) {
    const MidRunFault& fault = GetParam();
    const fs::path folder = scratch.path() / "presets";
    const fs::path elsewhere = scratch.path() / "moved";
    makeFolder(folder);
    setExportFolder(folder);
    std::vector<std::string> paths;
    std::vector<std::string> clean;
    for (int i = 0; i < 3; ++i) {
        const std::string name(1, static_cast<char>('A' + i));
        const std::string patch = i == fault.duringSource ? test::makePatch({{35, "9"}}) : test::makePatch();
        paths.push_back(addSource(name + ".repatch", patch));
        clean.push_back(cleanPreset(paths.back(), name));
    }
    bool acted = false;
    boxes.whileMessageBoxOpen = [&](const std::string& text) {
        if (text != "2" || acted) return;
        acted = true;
        fault.act(folder, elsewhere);
    };
    const Snapshot atTheFault = [&] {
        Snapshot expected;
        for (int i = 0; i < 3; ++i)
            if (fault.converted[static_cast<std::size_t>(i)])
                expected[std::string(1, static_cast<char>('A' + i)) + ".fxp"] = clean[static_cast<std::size_t>(i)];
        return expected;
    }();

    convert();
    ASSERT_TRUE(acted);
    std::vector<Failure> failures;
    for (int i = 0; i < 3; ++i)
        if (!fault.converted[static_cast<std::size_t>(i)])
            failures.push_back({paths[static_cast<std::size_t>(i)],
                                unwritten(std::string(1, static_cast<char>('A' + i)) + ".fxp", systemReason(fault.posixError))});
    expectShown(failures, true);
    // what was written before the fault went with the folder, whole; nothing was written after it
    EXPECT_EQ(snapshot(elsewhere), atTheFault);
    for (const auto& [name, bytes] : snapshot(scratch.path())) {
        if (name.ends_with(".fxp") || name.ends_with(".tmp")) {
            EXPECT_TRUE(name.starts_with("moved/")) << name << " was written after the folder went";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    ExportFolder, FileFaultMidRun,
    testing::Values(
        MidRunFault{"RemovedDuringTheFirstFile", 0,
                    [](const fs::path& folder, const fs::path&) { fs::remove_all(folder); }, {false, false, false},
                    ENOENT},
        MidRunFault{"MovedAwayDuringTheSecondFile", 1,
                    [](const fs::path& folder, const fs::path& elsewhere) { fs::rename(folder, elsewhere); },
                    {true, false, false}, ENOENT},
        MidRunFault{"ReplacedByAFileDuringTheThirdFile", 2,
                    [](const fs::path& folder, const fs::path& elsewhere) {
                        fs::rename(folder, elsewhere);
                        test::writeFile(folder.string(), "a file, not a folder");
                    },
                    {true, true, false}, ENOTDIR}),
    [](const testing::TestParamInfo<MidRunFault>& row) { return std::string(row.param.what); });

// ---------------------------------------------------------------------------------------------
// A source goes or becomes unreadable while the run is on; its older preset stays.

// A patch whose field 36 begins with a line far longer than any read buffer, so that while the
// diagnostic of field 35 is open, what follows has not been read yet.
std::string patchThroughField35() { return test::firstLines(test::makePatch({{35, "9"}}), 7 + 3 * 35); }

std::string patchWithALongLineAfterField35() {
    const std::string head = patchThroughField35();
    return head + std::string(256 * 1024, ' ') + test::makePatch({{35, "9"}}).substr(head.size());
}

struct SourceFault {
    const char* what;
    bool duringItsOwnBox;  // else during the box of the source before it
    std::function<void(const std::string& source)> act;
    std::string why;
};

void PrintTo(const SourceFault& row, std::ostream* out) { *out << row.what; }

class FileFaultSource : public BatchOnDisk, public testing::WithParamInterface<SourceFault> {};

TEST_P(FileFaultSource, TheSourceIsReportedAndItsOlderPresetStays) {
    const SourceFault& fault = GetParam();
    const std::string a = addSource("A.repatch", fault.duringItsOwnBox ? test::makePatch() : test::makePatch({{35, "9"}}));
    const std::string b = addSource("B.repatch", fault.duringItsOwnBox ? patchWithALongLineAfterField35() : test::makePatch());
    const std::string c = addSource("C.repatch", test::makePatch());
    const std::string olderB = scratch.file("B.fxp");
    writeOlderPresets(scratch.path(), {{"B.fxp", "B.repatch"}});
    bool acted = false;
    boxes.whileMessageBoxOpen = [&](const std::string& text) {
        if (text != "2" || acted) return;
        acted = true;
        fault.act(b);
    };

    convert();
    ASSERT_TRUE(acted);
    expectShown({{b, fault.why, "B.fxp"}}, true);
    EXPECT_EQ(scratch.listing(), "A.fxp B.fxp C.fxp Murik RE Converter report.txt");
    EXPECT_EQ(test::readFile(olderB), olderPreset("B"));
    EXPECT_EQ(test::readFile(scratch.file("A.fxp")), cleanPreset(a, "A"));
    EXPECT_EQ(test::readFile(scratch.file("C.fxp")), cleanPreset(c, "C"));
}

INSTANTIATE_TEST_SUITE_P(
    Source, FileFaultSource,
    testing::Values(
        SourceFault{"RemovedBeforeItsTurn", false, [](const std::string& source) { fs::remove(source); },
                    "invalid stoi argument: the patch could not be opened: " + systemReason(ENOENT)},
        SourceFault{"ReplacedByAFolderBeforeItsTurn", false,
                    [](const std::string& source) {
                        fs::remove(source);
                        makeFolder(source);
                    },
                    "invalid stoi argument: the patch is a folder, not a file"},
        SourceFault{"CutShortWhileItIsRead", true,
                    [](const std::string& source) {
                        fs::resize_file(source, patchThroughField35().size());
                    },
                    // the start of line 113, the long one, had been read before the cut
                    "invalid stoi argument (field 36, line 114): the patch ends at line 113, before field 36; a "
                    "complete patch has 1486 lines"}),
    [](const testing::TestParamInfo<SourceFault>& row) { return std::string(row.param.what); });

// ---------------------------------------------------------------------------------------------
// What already stands in the export folder under a preset's name.

struct StandingFile {
    const char* what;
    std::vector<std::pair<std::string, std::string>> before;  // name and bytes in the export folder
    std::string presetName;  // where A's preset goes: onto its own older one, or past what is kept
    std::string heldAs = "";  // why A's preset did not go onto "A.fxp": the words after its name
    bool recordedAsAs = false;  // the record of presets says A.repatch made what stands first
};

void PrintTo(const StandingFile& row, std::ostream* out) { *out << row.what; }

class FileFaultStandingFile : public BatchOnDisk, public testing::WithParamInterface<StandingFile> {};

// Only an older preset that the record gives A's source is replaced, and only by a complete
// one; every other file stays as it was, whatever its name, a temporary file's of old included,
// and the source takes the next name, saying what holds its own.
TEST_P(FileFaultStandingFile, AreReplacedOnlyByACompletePresetOfTheSamePatch) {
    const StandingFile& row = GetParam();
    Snapshot expected;
    for (const auto& [name, bytes] : row.before) {
        test::writeFile(scratch.file(name), bytes);
        expected[name] = bytes;
    }
    const std::string a = addSource("A.repatch", test::makePatch());
    if (row.recordedAsAs) test::writeRecordOf(scratch.path().string(), {{row.before.front().first, a}});
    expected[row.presetName] = cleanPreset(a, "A");
    convert();
    if (row.heldAs.empty()) {
        expectShown({});
    } else {
        const Boxes shown = boxes.messageBoxes();
        ASSERT_EQ(shown.size(), 3u);
        const std::string said = " -> " + row.presetName + " (" + row.before.front().first + " " + row.heldAs + ")";
        EXPECT_NE(shown.back().find(a + said), std::string::npos) << shown.back();
        EXPECT_TRUE(fs::is_regular_file(platform::toPath(reportPath()))) << "a rename leaves a report";
    }
    EXPECT_EQ(snapshot(scratch.path()), expected);
}

const std::string kAnother = "holds another patch's preset";
const std::string kYours = "is a file of yours";

TEST_F(FileFaultStandingFile, AFolderOnAPresetsNameIsKept) {
    makeFolder(scratch.path() / "A.fxp");
    test::writeFile((scratch.path() / "A.fxp" / "keep.txt").string(), "kept");
    const std::string a = addSource("A.repatch", test::makePatch());
    convert();
    const Snapshot expected{{"A.fxp", "<folder>"}, {"A.fxp/keep.txt", "kept"}, {"A (2).fxp", cleanPreset(a, "A")}};
    EXPECT_EQ(snapshot(scratch.path()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    ExportFolder, FileFaultStandingFile,
    testing::Values(StandingFile{"AnOlderPresetOfItsOwn", {{"A.fxp", olderPreset("A")}}, "A.fxp", "", true},
                    StandingFile{"ItsOwnSpelledInCapitals", {{"A.FXP", olderPreset("A")}}, "A.FXP", "", true},
                    // without a record nothing that differs is replaced, whatever its name inside
                    StandingFile{"AnOlderPresetOfTheSameNameUnrecorded", {{"A.fxp", olderPreset("A")}}, "A (2).fxp", kAnother},
                    StandingFile{"AnotherPatchsPreset", {{"A.fxp", olderPreset("Another")}}, "A (2).fxp", kAnother},
                    StandingFile{"AnotherPatchsPresetInCapitals", {{"A.FXP", olderPreset("Another")}}, "A (2).fxp",
                                 kAnother},
                    StandingFile{"APresetOfAnotherSynthesizer",
                                 {{"A.fxp", [] { std::string b = olderPreset("A"); b[19] = 'x'; return b; }()}},
                                 "A (2).fxp", kYours, true},
                    StandingFile{"OtherBytesOfAPresetsSize", {{"A.fxp", std::string(4152, 'x')}}, "A (2).fxp", kYours, true},
                    StandingFile{"ALongerFileThatStartsLikeAPreset", {{"A.fxp", olderPreset("A") + "more"}}, "A (2).fxp",
                                 kYours, true},
                    StandingFile{"AFileAtTheOldTemporaryName", {{"A.fxp.tmp", olderPreset("A")}}, "A.fxp"},
                    StandingFile{"BothAndAnEmptyPreset", {{"A.fxp", ""}, {"A.fxp.tmp", "x"}}, "A (2).fxp", kYours},
                    // this process's own, as of another writer that runs all along
                    StandingFile{"TemporaryFilesOfARunningWriter",
                                 {{platform::temporaryFileName(platform::processId(), 999998), "x"},
                                  {platform::temporaryFileName(platform::processId(), 999999), "y"}},
                                 "A.fxp"}),
    [](const testing::TestParamInfo<StandingFile>& row) { return std::string(row.param.what); });

class FileFaultSharedName : public BatchOnDisk {};

TEST_F(FileFaultSharedName, ALaterFailingSourceLeavesTheEarlierPresetWhole) {
    // both cut to the same 24 characters: "Evolving Texture Pad Lon.fxp"
    const std::string first = addSource("Evolving Texture Pad Long A.repatch", test::makePatch());
    const std::string second = addSource("Evolving Texture Pad Long B.repatch", test::makePatch({{6, "abc"}}));
    convert();
    ASSERT_EQ(boxes.messageBoxes().size(), 3u);
    EXPECT_EQ(scratch.listing(), "Evolving Texture Pad Lon.fxp Murik RE Converter report.txt");
    EXPECT_EQ(test::readFile(scratch.file("Evolving Texture Pad Lon.fxp")),
              cleanPreset(first, "Evolving Texture Pad Long A"));
    EXPECT_EQ(boxes.messageBoxes().back(),
              "2 patches: 1 converted, 1 failed.\n\n1 failed:\n" + second + ": invalid stoi argument (field 6, line 24): line 24 holds "
              "\"abc\" where a whole number belongs\n\nReport: " + reportPath());
}

}  // namespace
}  // namespace murik::robustness
