#pragma once
// The exact name of a path, for reports that must let a script find a file whose name UTF-8
// cannot spell.

#include <string>
#include <string_view>

namespace murik::platform {

// Lower-case hex of the path as the file system holds it: its bytes on POSIX, its UTF-16 code
// units, little-endian, on Windows.
std::string pathBytesHex(const std::string& path);

// Two lower-case hex digits per byte.
std::string lowerHex(std::string_view bytes);

}  // namespace murik::platform
