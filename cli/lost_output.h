#pragma once
// A report that did not reach its reader is an error of its own: a full disk, a closed pipe.

#include <ostream>

namespace murik::cli {

inline constexpr int kOutputLost = 3;

// `status`, unless writing to `out` or `err` failed: then kOutputLost, and a line on `err` that
// says which was lost, where `err` still takes it.
int statusAfterOutput(int status, std::ostream& out, std::ostream& err);

}  // namespace murik::cli
