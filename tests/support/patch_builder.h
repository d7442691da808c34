#pragma once
// Test patches built from the few fields a test cares about.

#include <map>
#include <string>
#include <string_view>

namespace murik::test {

// 7 header lines and 493 three-line fields. Field k's value line is values[k], or "0", which
// every reader kind takes without a diagnostic. Every line ends with `lineEnd`.
std::string makePatch(const std::map<int, std::string>& values = {}, std::string_view lineEnd = "\n");

// A plausible patch, a little different for each `file`: whole part, fraction and switch state
// vary with the field and the file; selectors and choices stay inside their tables.
std::string generatedPatch(int file);

// The first `lines` lines of a patch made with "\n" line ends.
std::string firstLines(const std::string& patch, int lines);

}  // namespace murik::test
