#pragma once
// A one-line progress count on standard error, for long batches on a terminal only.

#include <cstddef>

namespace murik::cli {

class ProgressLine {
public:
    explicit ProgressLine(std::size_t total);
    void show(std::size_t done);
    void clear();  // before anything else is printed, so lines never mix

private:
    bool enabled_;
    std::size_t total_;
};

}  // namespace murik::cli
