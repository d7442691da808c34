#pragma once
// What the fuzz targets share: a broken invariant ends the run, so libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace murik::fuzz {

[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
    std::abort();
}

// The text is built whether or not the invariant holds; in a loop, test first and call fail.
inline void require(bool holds, const std::string& what) {
    if (!holds) fail(what);
}

}  // namespace murik::fuzz
