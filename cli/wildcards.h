#pragma once
// Wildcards in the paths of the command line, expanded as Windows programs do themselves
// (no shell does it there): `*` is any run of characters, `?` one character, in the last part of
// the path only, letters in any case.

#include <string>
#include <string_view>
#include <vector>

namespace murik::cli {

bool hasWildcard(std::string_view path);

// `name` (UTF-8) against `pattern`; ASCII letters match in either case. The time grows with the
// name's length times the pattern's, however many stars it holds.
bool wildcardMatches(std::string_view pattern, std::string_view name);

// The .repatch files (any case of the extension) that `pattern` matches, sorted by name, each
// with the folder part of the pattern as it was written; entries so named that are no files
// (a fifo, a device, a link to nothing) too, though no folder. Empty when none matches.
std::vector<std::string> expandWildcard(const std::string& pattern);

}  // namespace murik::cli
