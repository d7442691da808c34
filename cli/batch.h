#pragma once
// Runs the conversion over every source the command line found.

#include <functional>
#include <vector>

#include "batch/library_run.h"
#include "cli/file_report.h"
#include "cli/options.h"
#include "cli/source_discovery.h"

namespace murik::cli {

struct BatchCallbacks {
    std::function<void(const std::string& source, const Diagnostic&)> onDiagnostic;
    std::function<void(const FileReport&, std::size_t done, std::size_t total)> onFileDone;
    std::function<void(const std::string& folder, std::size_t count)> onTemporariesRemoved;
    std::function<void(const std::string& folder)> onRecordUnreadable;
    std::function<void(const Orphan&)> onOrphanKept;
};

// The presets whose patch is gone are looked for below the folders among options.paths.
std::vector<FileReport> runBatch(const std::vector<Source>& sources, const Options& options,
                                 const BatchCallbacks& callbacks);

}  // namespace murik::cli
