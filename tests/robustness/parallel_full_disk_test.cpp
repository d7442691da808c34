// A disk that fills up, and a limit on the size of written files, in the middle of a run with
// workers, then room again a few sources later: the run fails the same sources with the same
// words as with one job, leaves no short preset and no temporary, keeps their older presets,
// and tells and records the rest as with one job, byte for byte. The fault comes while the run
// tells a value out of range, so at the same source whatever the timing of the workers.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "batch/library_run.h"
#include "convert/default_image.h"
#include "convert/preset_writer.h"
#include "platform/files.h"
#include "scratch_mount.h"
#include "tests/support/patch_builder.h"
#include "tests/support/quiet_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/told_run.h"

namespace murik::robustness {
namespace {

namespace fs = std::filesystem;

constexpr int kSources = 24;
constexpr int kFaultAt = 6;   // its write and those after fail
constexpr int kRoomAt = 12;   // its write and those after succeed again

// A fault of the disk, made and undone from within the run.
struct Fault {
    const char* what;
    std::function<bool(ScratchMount& disk)> make;
    std::function<void(ScratchMount& disk)> undo;
};

void PrintTo(const Fault& row, std::ostream* out) { *out << row.what; }

rlimit savedLimit{};

bool limitFileSize(ScratchMount&) {
    rlimit cut = savedLimit;
    cut.rlim_cur = 4096;  // less than a preset
    return setrlimit(RLIMIT_FSIZE, &cut) == 0;
}
void liftFileSize(ScratchMount&) { setrlimit(RLIMIT_FSIZE, &savedLimit); }
bool fillDisk(ScratchMount& disk) { return disk.fillLeaving(0); }
void emptyDisk(ScratchMount& disk) { disk.removeFiller(); }

class ParallelFullDisk : public ::testing::TestWithParam<Fault> {
protected:
    void SetUp() override {
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &savedLimit), 0);
        ignoredSignal = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
    }
    void TearDown() override {
        setrlimit(RLIMIT_FSIZE, &savedLimit);
        std::signal(SIGXFSZ, ignoredSignal);
    }

    std::string source(int i) const { return patches.file("S " + std::to_string(i) + ".repatch"); }
    std::vector<LibrarySource> sources() const {
        std::vector<LibrarySource> all;
        for (int i = 0; i < kSources; ++i) all.push_back({source(i), ""});
        return all;
    }
    LibraryRunOptions options(std::size_t jobs) const {
        LibraryRunOptions run{platform::fromPath(folder)};
        run.jobs = jobs;
        return run;
    }

    // Older presets of every source, then patches changed since, each with a value out of range.
    void arrange() {
        fs::create_directories(folder);
        for (int i = 0; i < kSources; ++i) test::writeFile(source(i), test::makePatch({{36, std::to_string(i)}}));
        ParameterImage image{};
        test::QuietRun quiet;
        runLibrary(sources(), options(1), image, defaults, quiet);
        for (int i = 0; i < kSources; ++i)
            test::writeFile(source(i), test::makePatch({{35, "9"}, {36, std::to_string(i + 40)}}));
        arranged = test::treeOf(platform::fromPath(folder));
    }

    struct Ran {
        std::vector<std::string> told;
        std::map<std::string, std::string> tree;
        bool faultMade = false;
    };
    Ran run(std::size_t jobs, const Fault& fault, ScratchMount& disk) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [name, bytes] : arranged) test::writeFile(platform::fromPath(folder / name), bytes);
        Ran ran;
        test::ToldRun told;
        told.onDiagnostic = [&](const std::string& at) {
            if (at == source(kFaultAt)) ran.faultMade = fault.make(disk);
            if (at == source(kRoomAt)) fault.undo(disk);
        };
        ParameterImage working{};
        runLibrary(sources(), options(jobs), working, defaults, told);
        fault.undo(disk);
        ran.told = told.told;
        ran.tree = test::treeOf(platform::fromPath(folder));
        return ran;
    }

    test::TempFolder scratch;
    test::TempFolder patches;
    fs::path folder = scratch.path() / "disk" / "presets";
    const ParameterImage defaults = makeDefaultImage();
    std::map<std::string, std::string> arranged;
    void (*ignoredSignal)(int) = SIG_DFL;
};

TEST_P(ParallelFullDisk, FailsTheSameSourcesAsOneJobLeavesNothingShortAndTheOlderPresetsStay) {
    const Fault& fault = GetParam();
    ScratchMount disk(scratch.path() / "disk", 512 * 1024);
    if (!disk.mounted() && std::string(fault.what) == "DiskFull")
        GTEST_SKIP() << "no tmpfs can be mounted here (" << disk.error() << "); FileSizeLimit still cuts the writes short";
    arrange();
    const Ran serial = run(1, fault, disk);
    ASSERT_TRUE(serial.faultMade) << "the fault could not be arranged: " << disk.error();
    for (int i = 0; i < kSources; ++i) {
        const std::string name = "S " + std::to_string(i) + ".fxp";
        const bool failed = i >= kFaultAt && i < kRoomAt;
        ASSERT_EQ(serial.tree.at(name).size(), kPresetSize) << name << " is short";
        EXPECT_EQ(serial.tree.at(name) == arranged.at(name), failed)
            << name << (failed ? " is not the older preset, kept" : " is still the older preset");
    }
    EXPECT_EQ(serial.tree.size(), arranged.size()) << "a temporary was left, or a preset went missing";

    for (const std::size_t jobs : {2u, 8u}) {
        const Ran parallel = run(jobs, fault, disk);
        EXPECT_TRUE(parallel.faultMade);
        EXPECT_EQ(parallel.told, serial.told) << jobs << " jobs";
        EXPECT_EQ(parallel.tree, serial.tree) << jobs << " jobs";
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ParallelFullDisk,
                         testing::Values(Fault{"FileSizeLimit", limitFileSize, liftFileSize},
                                         Fault{"DiskFull", fillDisk, emptyDisk}),
                         [](const testing::TestParamInfo<Fault>& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace murik::robustness
