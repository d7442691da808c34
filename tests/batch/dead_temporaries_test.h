#pragma once
// What the tests of dead temporaries share.

#include <chrono>
#include <filesystem>

namespace murik {

// Gives the file (or fifo, or folder) a last write `age` ago.
void writtenAgo(const std::filesystem::path& path, std::chrono::seconds age);

}  // namespace murik
