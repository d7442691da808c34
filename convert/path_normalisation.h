#pragma once
// Paths taken for what they name: "." and ".." resolved, repeated and trailing separators
// dropped, by the text alone (no link is followed), so that the paths a run prints, compares and
// stores inside presets are clean, and a folder given as "Pads/." is the folder Pads.

#include <string>
#include <string_view>

namespace murik {

// Linux takes only '/' between names; Windows takes '/' and '\' alike and writes '\'.
enum class PathStyle { posix, windows };

// The style of the system we run on.
PathStyle systemPathStyle();

// The lexical normal form: the root kept as it is spelled ("/", "C:\", "C:", "\\server\share\",
// "\\?\C:\"), then the names, one separator between two; "." dropped, ".." taking away the name
// before it (never the root; a relative path keeps the ".." it cannot resolve). What names the
// current folder is ".". Every other name is kept as it is spelled, case included.
std::string normalisedPath(std::string_view path, PathStyle style);
std::string normalisedPath(std::string_view path);

// `name` in `folder`: the system's separator between them unless the folder ends in one; `name`
// alone where the folder is "" or "." (the current folder), so that no path we build reads "./x".
std::string pathInFolder(std::string_view folder, std::string_view name);

// `folder` and `name` (a relative path) joined and normalised: "." and "Pads" give "Pads",
// "C:\" and "x" give "C:\x".
std::string joinedNormalisedPath(std::string_view folder, std::string_view name, PathStyle style);

// The normal form of `path` taken from `currentFolder` when it is relative (it has no root).
std::string fullPathOf(std::string_view path, std::string_view currentFolder, PathStyle style);

// The text by which two full paths are told the same: Windows compares names ignoring case
// (foldedCase), Linux as they are spelled.
std::string comparedPath(std::string_view fullPath, PathStyle style);

// Whether `path` is `folder` or lies below it, by whole names ("X (2)" does not lie below "X"),
// both in the same form (normal, or compared).
bool liesBelow(std::string_view path, std::string_view folder, PathStyle style);

// True when the normal form of `path` ends in a name that only the current folder can give:
// it is "." or ends in "..".
bool needsCurrentFolder(std::string_view normalised, PathStyle style);

}  // namespace murik
