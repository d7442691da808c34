#pragma once
// What a library run told its listener, as lines of text in the order told, and what it left
// in a folder, for the tests that compare a run with workers against one without: both must be
// the same, byte for byte. The listener also checks that it is told on the run's own thread,
// and can end the run before source `stopBefore`.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "batch/library_run.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace murik::test {

// One outcome, every field of it.
inline std::string toldOutcome(const SourceOutcome& outcome) {
    std::string text = outcome.source + " -> " + outcome.preset.value_or("-");
    if (outcome.failure)
        text += " failed: " + outcome.failure->text + " | " + outcome.failure->reason + " (field " +
                std::to_string(outcome.failure->field) + ", line " + std::to_string(outcome.failure->line) + ")";
    if (outcome.skipped) text += " skipped: " + *outcome.skipped;
    if (outcome.keptPreset) text += " kept: " + *outcome.keptPreset;
    if (outcome.placement)
        text += " as " + outcome.placement->fileName + " change " + std::to_string(static_cast<int>(outcome.placement->change)) +
                " from " + outcome.placement->wantedPath + (outcome.placement->replacesOwn ? " replacing its own" : "");
    for (const Diagnostic& diagnostic : outcome.diagnostics)
        text += " [" + std::to_string(diagnostic.code) + " field " + std::to_string(diagnostic.field) + " line " +
                std::to_string(diagnostic.line) + " " + diagnostic.value + "]";
    return text;
}

class ToldRun final : public LibraryRunListener {
public:
    bool carryOn(std::size_t done, std::size_t total) override {
        tell("carry on " + std::to_string(done) + "/" + std::to_string(total));
        if (onCarryOn) onCarryOn(done);
        return done < stopBefore;
    }
    void diagnostic(const std::string& source, const Diagnostic& diagnostic) override {
        tell("diagnostic " + source + " field " + std::to_string(diagnostic.field) + " code " +
             std::to_string(diagnostic.code));
    }
    void fileDone(const SourceOutcome& outcome, std::size_t done, std::size_t total) override {
        tell("done " + std::to_string(done) + "/" + std::to_string(total) + " " + toldOutcome(outcome));
        if (onDone) onDone(done);
    }
    void temporariesRemoved(const std::string& folder, std::size_t count) override {
        tell("removed " + std::to_string(count) + " from " + folder);
    }
    void recordUnreadable(const std::string& folder) override { tell("unreadable record in " + folder); }
    void orphanKept(const Orphan& orphan) override { tell("orphan " + orphan.preset + " of " + orphan.source); }

    std::size_t stopBefore = SIZE_MAX;
    // while the run waits on its asking before source `done`, and on its telling that `done` are
    std::function<void(std::size_t done)> onCarryOn;
    std::function<void(std::size_t done)> onDone;
    std::vector<std::string> told;
    bool elsewhere = false;  // something was told on another thread than the one that made this

private:
    void tell(std::string line) {
        elsewhere = elsewhere || std::this_thread::get_id() != thread_;
        told.push_back(std::move(line));
    }
    std::thread::id thread_ = std::this_thread::get_id();
};

// Every file below `folder` (its path relative to it) with its bytes, the folder locks left out.
inline std::map<std::string, std::string> treeOf(const std::string& folder) {
    std::map<std::string, std::string> tree;
    const std::filesystem::path top = platform::toPath(folder);
    if (!std::filesystem::exists(top)) return tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".lock") continue;
        tree[platform::fromPath(entry.path().lexically_relative(top))] =
            readFile(platform::fromPath(entry.path()));
    }
    return tree;
}

}  // namespace murik::test
