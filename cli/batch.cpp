/*
 * Connects the command line to the shared library run. The listener passes each event on to the
 * matching function the caller filled in, while the reports themselves come back as the return
 * value.
 */
#include "cli/batch.h"

#include "convert/default_image.h"

namespace murik::cli {
namespace {

class CallbackListener final : public LibraryRunListener {
public:
    explicit CallbackListener(const BatchCallbacks& callbacks) : callbacks_(callbacks) {}

    // The command line offers no way to stop midway, so the answer is always to go on.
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

private:
    // Held by reference, so the callbacks must outlive the listener; in runBatch both last for the
    // whole call.
    const BatchCallbacks& callbacks_;
};

}  // namespace

std::vector<FileReport> runBatch(const std::vector<Source>& sources, const Options& options,
                                 const BatchCallbacks& callbacks) {
    const ParameterImage defaults = makeDefaultImage();
    ParameterImage working{};
    CallbackListener listener(callbacks);
    return runLibrary(sources, {options.outputFolder, options.check}, working, defaults, listener);
}

}  // namespace murik::cli
