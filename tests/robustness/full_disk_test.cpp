// A full disk and a read-only one, for real: a small tmpfs mounted for the test (skipped, with
// the reason, where mounting is refused), and a limit on the size of written files, which needs
// no mount. A failed write leaves no short preset and no temporary file, and an
// older preset of the same name stays as it was.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>

#include "batch_on_disk.h"
#include "convert/failure_reasons.h"
#include "scratch_mount.h"
#include "tests/support/patch_builder.h"

namespace murik::robustness {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kDiskBytes = 256 * 1024;
constexpr std::size_t kPage = 4096;

struct DiskFault {
    const char* what;
    int duringSource;  // -1: before the run; else the source (A, B, C) whose diagnostic box is open
    std::function<bool(ScratchMount& disk)> make;
    std::function<void(ScratchMount& disk)> undo;
    std::vector<bool> converted;  // A, B, C
    int posixError;
};

void PrintTo(const DiskFault& row, std::ostream* out) { *out << row.what; }

class FileFaultDisk : public BatchOnDisk, public testing::WithParamInterface<DiskFault> {
protected:
    fs::path mountPoint = scratch.path() / "disk";
    fs::path folder = mountPoint / "presets";
};

TEST_P(FileFaultDisk, NoShortPresetNoTemporaryFileAndTheOlderPresetStays) {
    const DiskFault& fault = GetParam();
    ScratchMount disk(mountPoint, kDiskBytes);
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (" << disk.error()
                     << "); FileFaultFileSizeLimit.* still cuts the writes short";
    fs::create_directories(folder);
    setExportFolder(folder);
    writeOlderPresets(folder, {{"A.fxp", "A.repatch"}});
    std::vector<std::string> paths;
    std::vector<std::string> clean;
    for (int i = 0; i < 3; ++i) {
        const std::string name(1, static_cast<char>('A' + i));
        paths.push_back(addSource(name + ".repatch", i == fault.duringSource ? test::makePatch({{35, "9"}})
                                                                             : test::makePatch()));
        clean.push_back(cleanPreset(paths.back(), name));
    }
    bool made = false;
    if (fault.duringSource < 0) {
        made = fault.make(disk);
    } else {
        boxes.whileMessageBoxOpen = [&](const std::string& text) {
            if (text == "2" && !made) made = fault.make(disk);
        };
    }
    Snapshot expected = snapshot(folder);

    convert();
    ASSERT_TRUE(made) << "the fault could not be arranged: " << disk.error();
    std::vector<Failure> failures;
    for (int i = 0; i < 3; ++i) {
        const std::string name(1, static_cast<char>('A' + i));
        if (fault.converted[static_cast<std::size_t>(i)])
            expected[name + ".fxp"] = clean[static_cast<std::size_t>(i)];
        else
            failures.push_back({paths[static_cast<std::size_t>(i)], unwritten(name + ".fxp", systemReason(fault.posixError)),
                                i == 0 ? "A.fxp" : ""});  // only A has an older preset
    }
    expectShown(failures, fault.duringSource >= 0);
    EXPECT_EQ(snapshot(folder), expected) << "a short preset, a temporary file, or a lost older preset";

    // with room again the same batch converts in full
    fault.undo(disk);
    boxes.whileMessageBoxOpen = nullptr;
    boxes.calls.clear();
    convert();
    expectShown({}, fault.duringSource >= 0);
    EXPECT_EQ(listing(folder), "A.fxp B.fxp C.fxp");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(test::readFile((folder / (std::string(1, static_cast<char>('A' + i)) + ".fxp")).string()),
                  clean[static_cast<std::size_t>(i)]);
}

bool fillCompletely(ScratchMount& disk) { return disk.fillLeaving(0); }
bool leaveOnePage(ScratchMount& disk) { return disk.fillLeaving(kPage); }  // less than one preset
bool turnReadOnly(ScratchMount& disk) {
    disk.makeReadOnly();
    return disk.mounted();
}
void emptyAgain(ScratchMount& disk) { disk.removeFiller(); }
void writableAgain(ScratchMount& disk) { disk.makeWritable(); }

INSTANTIATE_TEST_SUITE_P(
    Tmpfs, FileFaultDisk,
    testing::Values(DiskFault{"FullBeforeTheRun", -1, fillCompletely, emptyAgain, {false, false, false}, ENOSPC},
                    DiskFault{"OnePageLeftSoEveryWriteIsShort", -1, leaveOnePage, emptyAgain, {false, false, false},
                              ENOSPC},
                    DiskFault{"FillsUpDuringTheSecondFile", 1, leaveOnePage, emptyAgain, {true, false, false}, ENOSPC},
                    DiskFault{"ReadOnlyBeforeTheRun", -1, turnReadOnly, writableAgain, {false, false, false}, EROFS},
                    DiskFault{"TurnsReadOnlyDuringTheThirdFile", 2, turnReadOnly, writableAgain,
                              {true, true, false}, EROFS}),
    [](const testing::TestParamInfo<DiskFault>& row) { return std::string(row.param.what); });

// No mount needed: a limit on the size of the files this process writes cuts every preset
// short, as a full disk does, while it holds (during the diagnostic box of the second source).
class FileFaultFileSizeLimit : public BatchOnDisk {
protected:
    void SetUp() override {
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        ignoredSignal = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    }
    void TearDown() override {
        lift();
        std::signal(SIGXFSZ, ignoredSignal);
    }
    void limit() {
        rlimit cut = saved;
        cut.rlim_cur = kPage;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &cut), 0);
    }
    void lift() { setrlimit(RLIMIT_FSIZE, &saved); }

    rlimit saved{};
    void (*ignoredSignal)(int) = SIG_DFL;
};

TEST_F(FileFaultFileSizeLimit, ACutShortWriteFailsThatPresetAloneAndKeepsTheOlderOne) {
    writeOlderPresets(scratch.path(), {{"A.fxp", "A.repatch"}, {"B.fxp", "B.repatch"}});
    const std::string a = addSource("A.repatch", test::makePatch());
    const std::string b = addSource("B.repatch", test::makePatch({{35, "9"}}));
    const std::string c = addSource("C.repatch", test::makePatch({{35, "9"}}));
    int diagnostics = 0;
    boxes.whileMessageBoxOpen = [&](const std::string& text) {
        if (text != "2") return;
        if (++diagnostics == 1) limit();
        else lift();
    };

    convert();
    lift();
    const Boxes expected{"Started Converting", "2", "2", "Finished Converting",
                         "3 patches: 2 converted (1 with values out of range), 1 failed; 1 older preset of the same "
                         "patch replaced.\n\n1 failed:\n" + b +
                             ": could not write B.fxp: " + systemReason(EFBIG) + ": " +
                             presetWriteReason(systemReason(EFBIG)) + "; its earlier preset B.fxp is kept as it was" +
                             "\n\nReport: " + reportPath()};
    EXPECT_EQ(boxes.messageBoxes(), expected);
    const Snapshot written{{"A.fxp", cleanPreset(a, "A")}, {"B.fxp", olderPreset("B")}, {"C.fxp", cleanPreset(c, "C")}};
    EXPECT_EQ(snapshot(scratch.path()), written) << "a short preset or a temporary file was left, or B's was lost";
}

}  // namespace
}  // namespace murik::robustness
