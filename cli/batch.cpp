/*
 * Runs the library conversion for the command line and hands its events on to the caller's
 * callbacks. runBatch makes the parameter images and the listener, which live until runLibrary
 * returns, and the outcomes come back as that call gives them.
 */
#include "cli/batch.h"

#include <algorithm>
#include <iterator>

#include "convert/default_image.h"
#include "platform/files.h"

namespace murik::cli {
namespace {

// Each callback may be left empty. It is tested before it is called, because calling an empty
// std::function throws std::bad_function_call.
class CallbackListener final : public LibraryRunListener {
public:
    explicit CallbackListener(const BatchCallbacks& callbacks) : callbacks_(callbacks) {}

    // The command line never asks the run to stop early.
    bool carryOn(std::size_t, std::size_t) override { return true; }
    void diagnostic(const std::string& source, const Diagnostic& diagnostic) override {
        if (callbacks_.onDiagnostic) callbacks_.onDiagnostic(source, diagnostic);
    }
    void fileDone(const SourceOutcome& outcome, std::size_t done, std::size_t total) override {
        if (callbacks_.onFileDone) callbacks_.onFileDone(outcome, done, total);
    }
    void temporariesRemoved(const std::string& folder, std::size_t count) override {
        if (callbacks_.onTemporariesRemoved) callbacks_.onTemporariesRemoved(folder, count);
    }
    void recordUnreadable(const std::string& folder) override {
        if (callbacks_.onRecordUnreadable) callbacks_.onRecordUnreadable(folder);
    }
    void orphanKept(const Orphan& orphan) override {
        if (callbacks_.onOrphanKept) callbacks_.onOrphanKept(orphan);
    }

private:
    // Referred to, not copied: the callbacks must outlive the listener, which lives only within
    // runBatch.
    const BatchCallbacks& callbacks_;
};

}  // namespace

std::vector<FileReport> runBatch(const std::vector<Source>& sources, const Options& options,
                                 const BatchCallbacks& callbacks) {
    const ParameterImage defaults = makeDefaultImage();
    ParameterImage working{};
    CallbackListener listener(callbacks);
    std::vector<std::string> folders;
    // Paths that are not folders are left out: of "Pads" (a folder) and "Lead.repatch" (a file),
    // only "Pads" is kept.
    std::copy_if(options.paths.begin(), options.paths.end(), std::back_inserter(folders), platform::isFolder);
    return runLibrary(sources, {options.outputFolder, options.check, folders}, working, defaults, listener);
}

}  // namespace murik::cli
