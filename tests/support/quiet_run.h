#pragma once
// A listener of a library run that lets it run to its end and hears nothing, for the tests and
// benchmarks that look at what the run leaves on disk.

#include "batch/library_run.h"

namespace murik::test {

class QuietRun final : public LibraryRunListener {
public:
    bool carryOn(std::size_t, std::size_t) override { return true; }
    void diagnostic(const std::string&, const Diagnostic&) override {}
    void fileDone(const SourceOutcome& outcome, std::size_t, std::size_t) override {
        allConverted = allConverted && outcome.converted();
    }
    bool allConverted = true;
};

}  // namespace murik::test
