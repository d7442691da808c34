#pragma once
// Putting a finished preset on disk without ever leaving a partial one.

#include <optional>
#include <span>
#include <string>

namespace murik {

// Writes the bytes to `path` + ".tmp" and moves that over `path` only once every byte was
// written and the file closed cleanly. On failure the temporary file is gone, an existing file
// at `path` is untouched, and the reason comes back.
std::optional<std::string> writeFileReplacing(const std::string& path, std::span<const unsigned char> bytes);

}  // namespace murik
