// When a run lets go of its folder's lock, and what a name that another program takes after the
// run listed the folder gets (batch/preset_folders.h).

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "batch/library_run.h"
#include "batch/presets_record.h"
#include "convert/default_image.h"
#include "platform/files.h"
#include "tests/support/other_holder.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

const std::string kSep(1, platform::pathSeparator());

// Tells `atDiagnostic` at each value out of range and `atFileDone` after each source; only a
// diagnostic may wait, as in the plug-in's dialog.
class Listener final : public LibraryRunListener {
public:
    bool mayWait(ListenerCall call) const override { return call == ListenerCall::diagnostic; }
    bool carryOn(std::size_t, std::size_t) override { return true; }
    void diagnostic(const std::string&, const Diagnostic&) override {
        if (atDiagnostic) atDiagnostic();
    }
    void fileDone(const SourceOutcome&, std::size_t done, std::size_t) override {
        if (atFileDone) atFileDone(done);
    }

    std::function<void()> atDiagnostic;
    std::function<void(std::size_t)> atFileDone;
};

class FolderLockInRun : public testing::Test {
protected:
    std::string patch(const std::string& name, const std::map<int, std::string>& values = {}) {
        const std::string path = patches.file(name);
        test::writeFile(path, test::makePatch(values));
        return path;
    }
    std::vector<SourceOutcome> run(const std::vector<LibrarySource>& sources, std::size_t jobs) {
        LibraryRunOptions options{.outputFolder = folder()};
        options.jobs = jobs;
        return runLibrary(sources, options, working, defaults, listener);
    }
    std::string folder() const { return out.file("presets"); }
    std::string lockPath() const { return folder() + kSep + std::string(kRecordLockName); }

    test::TempFolder patches;
    test::TempFolder out;
    const ParameterImage defaults = makeDefaultImage();
    ParameterImage working{};
    Listener listener;
    test::OtherHolder other;  // after the listener, so that a holder left waiting goes before it
};

// A value out of range waits in its box for the person: the lock the run held since the first
// preset is let go before, so another run meanwhile writes into the folder; and at the end.
TEST_F(FolderLockInRun, AnotherHolderGetsTheLockWhileTheRunWaitsOnItsListenerAndOnceItEnds) {
    const std::vector<LibrarySource> sources = {{patch("A.repatch"), ""}, {patch("B.repatch", {{35, "9"}}), ""}};
    for (const std::size_t jobs : {1u, 4u}) {
        std::filesystem::remove_all(platform::toPath(folder()));
        int diagnostics = 0;
        listener.atDiagnostic = [&] {
            ++diagnostics;
            EXPECT_TRUE(other.gets(lockPath())) << "jobs " << jobs << ": the lock was held while the listener waited";
        };
        const std::vector<SourceOutcome> outcomes = run(sources, jobs);
        ASSERT_EQ(outcomes.size(), 2u);
        EXPECT_TRUE(outcomes[0].converted() && outcomes[1].converted());
        EXPECT_EQ(diagnostics, 1) << "jobs " << jobs;
        EXPECT_TRUE(other.gets(lockPath())) << "jobs " << jobs << ": the lock was still held after the run";
    }
}

// What another program puts on a name after the run listed the folder is kept, and the source
// gets what it would have got with that there from the start.
TEST_F(FolderLockInRun, ANameTakenAfterTheFolderWasListedGetsWhatALookWouldHaveGiven) {
    const std::vector<LibrarySource> sources = {{patch("A.repatch"), ""}, {patch("B.repatch"), ""}};
    ASSERT_EQ(run(sources, 1).size(), 2u);
    const std::string ownBytes = test::readFile(folder() + kSep + "B.fxp");
    const std::string named = folder() + kSep + "B.fxp";
    struct Row {
        const char* what;
        std::function<void()> put;  // on B.fxp
        std::string fileName;       // B's preset, then
        NameChange change;
    };
    const std::vector<Row> rows = {
        {"another program's file", [&] { test::writeFile(named, "not a preset"); }, "B (2).fxp",
         NameChange::heldByFile},
        {"a folder", [&] { std::filesystem::create_directory(platform::toPath(named)); }, "B (2).fxp",
         NameChange::heldByFolder},
        {"this very preset", [&] { test::writeFile(named, ownBytes); }, "B.fxp", NameChange::none},
    };
    for (const Row& row : rows) {
        for (const bool afterListing : {false, true}) {
            SCOPED_TRACE(std::string(row.what) + (afterListing ? ", put there after the listing" : ", there before"));
            std::filesystem::remove_all(platform::toPath(folder()));
            std::filesystem::create_directory(platform::toPath(folder()));
            if (!afterListing) row.put();
            listener.atFileDone = [&](std::size_t done) {
                if (afterListing && done == 1) row.put();
            };
            const std::vector<SourceOutcome> outcomes = run(sources, 1);
            ASSERT_EQ(outcomes.size(), 2u);
            ASSERT_TRUE(outcomes[1].placement);
            EXPECT_EQ(outcomes[1].placement->fileName, row.fileName);
            EXPECT_EQ(outcomes[1].placement->change, row.change);
            EXPECT_EQ(test::readFile(folder() + kSep + row.fileName), ownBytes);
            if (row.change != NameChange::none) {
                EXPECT_EQ(outcomes[1].placement->wantedPath, named);
                EXPECT_EQ(platform::isFolder(named), row.change == NameChange::heldByFolder);
                if (!platform::isFolder(named)) {
                    EXPECT_EQ(test::readFile(named), "not a preset");
                }
            }
            const std::string listing = row.change == NameChange::none ? "A.fxp B.fxp" : "A.fxp B (2).fxp B.fxp";
            EXPECT_EQ(test::listingOf(folder()), listing) << "a temporary was left";
        }
    }
}

}  // namespace
}  // namespace murik
