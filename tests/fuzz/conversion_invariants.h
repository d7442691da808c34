#pragma once
// The invariants of one conversion over arbitrary bytes, shared by the check-run and the
// file-writing targets.

#include <string>
#include <vector>

#include "convert/conversion.h"

namespace murik::fuzz {

class CheckingSink final : public DiagnosticSink {
public:
    void diagnostic(const Diagnostic& diagnostic) override;
    std::vector<Diagnostic> received;
};

struct Outcome {
    ParameterImage image{};
    ConversionResult result;
    std::vector<Diagnostic> diagnostics;
};

// Converts the patch with `job` from the default image and checks the outcome: it converted,
// or it failed at a field with one of the reader's own texts about that field's value line;
// every diagnostic names a field that can raise it and quotes its value line. A patch without
// CR is converted again as a check run with every LF made CRLF, which must not change a bit.
Outcome convertChecked(const std::string& patch, const ConversionJob& job);

}  // namespace murik::fuzz
