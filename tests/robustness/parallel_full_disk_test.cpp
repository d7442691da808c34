// A disk that fills up, and a limit on the size of written files, in the middle of a run with
// workers, then room again a few sources later. The fault comes as the run is asked to carry on
// before source kFaultAt and goes once source kRoomAt - 1 is told done, so the sources between
// are written while it holds, whatever the timing of the workers: under the limit they fail
// with the same words as with one job. A source before or after them may meet it too, as the
// workers write ahead of what the run tells. Either way no preset is short, no temporary is left, a source told failed
// keeps its older preset and is told so, and one told converted has its new preset: the account
// is true to the disk.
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
    // Every write fails while it holds. A full disk gets room back as a preset written just
    // before replaces its older one, so which later writes still fit depends on the timing.
    bool failsEveryWrite;
};

void PrintTo(const Fault& row, std::ostream* out) { *out << row.what; }

rlimit savedLimit{};

bool limitFileSize(ScratchMount&) {
    rlimit cut = savedLimit;
    cut.rlim_cur = 4096;  // less than a preset
    return setrlimit(RLIMIT_FSIZE, &cut) == 0;
}
void liftFileSize(ScratchMount&) { setrlimit(RLIMIT_FSIZE, &savedLimit); }
// Workers renaming presets over older ones free room as it fills: filled again until it holds.
bool fillDisk(ScratchMount& disk) {
    for (int tries = 0; tries < 10; ++tries)
        if (disk.fillLeaving(0)) return true;
    return false;
}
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
        std::vector<SourceOutcome> outcomes;
        std::map<std::string, std::string> tree;
        bool faultMade = false;
    };
    Ran run(std::size_t jobs, const Fault* fault, ScratchMount& disk) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [name, bytes] : arranged) test::writeFile(platform::fromPath(folder / name), bytes);
        Ran ran;
        test::ToldRun told;
        if (fault != nullptr) {
            told.onCarryOn = [&](std::size_t done) {
                if (done == kFaultAt) ran.faultMade = fault->make(disk);
            };
            told.onDone = [&](std::size_t done) {
                if (done == kRoomAt) fault->undo(disk);
            };
        }
        ParameterImage working{};
        ran.outcomes = runLibrary(sources(), options(jobs), working, defaults, told);
        if (fault != nullptr) fault->undo(disk);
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

std::string presetOf(int i) { return "S " + std::to_string(i) + ".fxp"; }

TEST_P(ParallelFullDisk, FailsWhatItWritesWhileTheDiskIsFullKeepsTheOlderPresetsAndTellsItTruly) {
    const Fault& fault = GetParam();
    ScratchMount disk(scratch.path() / "disk", 512 * 1024);
    if (!disk.mounted() && std::string(fault.what) == "DiskFull")
        GTEST_SKIP() << "no tmpfs can be mounted here (" << disk.error() << "); FileSizeLimit still cuts the writes short";
    arrange();
    const Ran roomy = run(1, nullptr, disk);
    const Ran serial = run(1, &fault, disk);
    ASSERT_TRUE(serial.faultMade) << "the fault could not be arranged: " << disk.error();
    ASSERT_EQ(serial.outcomes.size(), static_cast<std::size_t>(kSources));
    for (int i = 0; i < kSources; ++i) {
        const bool failed = i >= kFaultAt && i < kRoomAt;
        EXPECT_EQ(serial.outcomes[static_cast<std::size_t>(i)].converted(), !failed) << presetOf(i);
        EXPECT_EQ(serial.tree.at(presetOf(i)), failed ? arranged.at(presetOf(i)) : roomy.tree.at(presetOf(i)))
            << presetOf(i) << (failed ? " is not the older preset, kept" : " is not the new preset");
    }
    EXPECT_EQ(serial.tree.size(), arranged.size()) << "a temporary was left, or a preset went missing";
    const ConversionFailure& full = *serial.outcomes[kFaultAt].failure;

    for (const std::size_t jobs : {2u, 8u}) {
        const Ran parallel = run(jobs, &fault, disk);
        const std::string what = std::to_string(jobs) + " jobs, ";
        EXPECT_TRUE(parallel.faultMade);
        ASSERT_EQ(parallel.outcomes.size(), static_cast<std::size_t>(kSources)) << what;
        EXPECT_EQ(parallel.tree.size(), arranged.size()) << what << "a temporary was left, or a preset went missing";
        for (int i = 0; i < kSources; ++i) {
            const SourceOutcome& outcome = parallel.outcomes[static_cast<std::size_t>(i)];
            const std::string& bytes = parallel.tree.at(presetOf(i));
            ASSERT_EQ(bytes.size(), kPresetSize) << what << presetOf(i) << " is short";
            if (fault.failsEveryWrite && i >= kFaultAt && i < kRoomAt) {
                EXPECT_EQ(test::toldOutcome(outcome), test::toldOutcome(serial.outcomes[static_cast<std::size_t>(i)]))
                    << what << "written while the disk was full";
            }
            if (outcome.converted()) {
                EXPECT_EQ(bytes, roomy.tree.at(presetOf(i))) << what << presetOf(i) << " told converted";
                continue;
            }
            ASSERT_TRUE(outcome.failure) << what << presetOf(i);
            EXPECT_EQ(outcome.failure->reason, full.reason) << what << presetOf(i);
            EXPECT_EQ(outcome.keptPreset, presetOf(i)) << what << presetOf(i) << " failed: its older preset is kept";
            EXPECT_EQ(bytes, arranged.at(presetOf(i))) << what << presetOf(i) << " told failed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, ParallelFullDisk,
                         testing::Values(Fault{"FileSizeLimit", limitFileSize, liftFileSize, true},
                                         Fault{"DiskFull", fillDisk, emptyDisk, false}),
                         [](const testing::TestParamInfo<Fault>& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace murik::robustness
