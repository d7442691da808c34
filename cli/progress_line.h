#pragma once
// A one-line progress count on standard error, for long batches on a console only: written
// line by line into a file or the null device it would only slow the run down.

#include <cstddef>
#include <cstdio>

namespace murik::cli {

class ProgressLine {
public:
    // Batches shorter than this are over before a progress line would be read.
    static constexpr std::size_t kLongBatch = 20;

    // On standard error, when that is a console.
    explicit ProgressLine(std::size_t total);
    // On out, when onConsole says a person watches it there.
    ProgressLine(std::size_t total, bool onConsole, std::FILE* out);

    void show(std::size_t done);
    void clear();  // before anything else is printed, so lines never mix

private:
    bool enabled_;
    std::size_t total_;
    std::FILE* out_;
};

}  // namespace murik::cli
