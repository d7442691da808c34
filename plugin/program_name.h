#pragma once
// Program names as the plug-in keeps them: printable single-byte text of at most 24 characters.

namespace murik {

inline constexpr int kProgramNameLength = 24;

// Copies the leading characters of source that lie in 0x20 to 0x7F, at most
// kProgramNameLength of them, into destination and terminates it. destination holds at least
// kProgramNameLength + 1 bytes and may be source itself.
void cleanProgramName(const char* source, char* destination);

}  // namespace murik
