#pragma once
// What happened to one source file, as the command line reports it.

#include <optional>
#include <string>
#include <vector>

#include "convert/conversion.h"

namespace murik::cli {

struct FileReport {
    std::string source;
    std::optional<std::string> preset;  // the preset written (or checked), none when it failed
    std::optional<ConversionFailure> failure;
    std::vector<Diagnostic> diagnostics;
    // the preset its name would give, when that is a device name of Windows
    std::optional<std::string> renamedFrom = std::nullopt;
    bool converted() const { return !failure.has_value(); }
};

struct BatchTotals {
    int converted = 0;
    int failed = 0;
};

BatchTotals totalsOf(const std::vector<FileReport>& files);

}  // namespace murik::cli
