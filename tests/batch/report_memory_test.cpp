// The report of a run of 100,000 patches is written in the same small memory as that of a few:
// every allocation of this program is counted, and the bytes alive while the report is written
// never grow by more than a small bound over those alive before, though the report is many
// megabytes long.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "batch/report_file.h"
#include "tests/support/temp_folder.h"

namespace {

std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};

// Each block carries its size in front of it, aligned as new must align.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* counted(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t now = live += size;
    for (std::size_t high = peak; now > high && !peak.compare_exchange_weak(high, now);) {
    }
    return block + kHeader;
}

void released(void* pointer) {
    if (pointer == nullptr) return;
    unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
    live -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* pointer) noexcept { released(pointer); }
void operator delete[](void* pointer) noexcept { released(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { released(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { released(pointer); }

namespace murik {
namespace {

constexpr std::size_t kPatches = 100000;
constexpr std::size_t kBound = 512 * 1024;  // a few pieces of the report and the file's buffers

std::vector<SourceOutcome> largeRun(const std::string& folder) {
    std::vector<SourceOutcome> run;
    run.reserve(kPatches);
    for (std::size_t i = 0; i < kPatches; ++i) {
        const std::string name = "Factory Library/Bank " + std::to_string(i % 40) + "/Patch " + std::to_string(i);
        SourceOutcome outcome{name + ".repatch", folder + "/" + name + ".fxp", std::nullopt, {}};
        if (i % 7 == 0) outcome.diagnostics.push_back({1, 36, 114, "512", 512, 96});
        if (i % 11 == 0) {
            outcome.preset.reset();
            outcome.failure = ConversionFailure{"invalid stoi argument", 6, 24, "line 24 holds \"abc\" where a whole number belongs"};
        }
        if (i % 13 == 0 && !outcome.failure)
            outcome.placement = PresetPlacement{"", NameChange::takenInRun, folder + "/" + name + " taken.fxp"};
        run.push_back(std::move(outcome));
    }
    return run;
}

TEST(ReportMemory, AHundredThousandPatchesAreToldInBoundedMemory) {
    test::TempFolder folder;
    const std::string exportFolder = folder.path().string();
    const std::vector<SourceOutcome> run = largeRun(exportFolder);
    const Clock clock = [] { return platform::LocalTime{2026, 3, 7, 9, 5, 2, 60}; };

    const std::size_t before = live;
    peak = before;
    const ReportOutcome report = settleReport(exportFolder, run, clock);
    const std::size_t grew = peak - before;

    ASSERT_FALSE(report.failed) << report.summaryLine;
    const std::size_t written = test::readFile(report.path).size();
    EXPECT_GT(written, 10u * 1024 * 1024) << "the report should be long enough to show the bound";
    EXPECT_LT(grew, kBound) << "writing a report of " << written << " bytes held " << grew << " bytes at once";
}

}  // namespace
}  // namespace murik
