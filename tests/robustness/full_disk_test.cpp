// A full disk and a read-only one, for real: a small tmpfs mounted for the test (skipped, with
// the reason, where mounting is refused), and /dev/full, which needs no mount, standing where
// the temporary file goes. A failed write leaves no short preset and no temporary file, and an
// older preset of the same name stays as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>

#include "batch_on_disk.h"
#include "scratch_mount.h"
#include "tests/convert/patch_builder.h"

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
                     << "); FileFaultDevFull.* still makes the writes fail with a full disk";
    fs::create_directories(folder);
    setExportFolder(folder);
    test::writeFile((folder / "A.fxp").string(), olderPreset());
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
            failures.push_back({paths[static_cast<std::size_t>(i)],
                                "could not write " + name + ".fxp: " + systemReason(fault.posixError)});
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

// No mount needed: every write to /dev/full fails with ENOSPC, as on a full disk.
class FileFaultDevFull : public BatchOnDisk {};

TEST_F(FileFaultDevFull, AtTheTemporaryNameFailsThatPresetAloneAndKeepsTheOlderOne) {
    ASSERT_TRUE(fs::is_character_file("/dev/full")) << "this system has no /dev/full";
    test::writeFile(scratch.file("A.fxp"), olderPreset());
    fs::create_symlink("/dev/full", scratch.file("A.fxp.tmp"));
    const std::string a = addSource("A.repatch", test::makePatch());
    const std::string b = addSource("B.repatch", test::makePatch());

    convert();
    expectShown({{a, "could not write A.fxp: " + systemReason(ENOSPC)}});
    const Snapshot expected{{"A.fxp", olderPreset()}, {"B.fxp", cleanPreset(b, "B")}};
    EXPECT_EQ(snapshot(scratch.path()), expected) << "the temporary name is cleared after a failed write";
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

}  // namespace
}  // namespace murik::robustness
