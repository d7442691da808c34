#pragma once

#include <vector>

#include "convert/conversion.h"

namespace murik::test {

// Keeps every diagnostic of a conversion, in order.
class RecordingSink : public DiagnosticSink {
public:
    void diagnostic(const Diagnostic& diagnostic) override { seen.push_back(diagnostic); }
    std::vector<Diagnostic> seen;
};

}  // namespace murik::test
