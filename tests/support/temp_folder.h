#pragma once
// Files on disk for tests, in a folder of their own under the system's temporary directory.
// Paths are UTF-8, as everywhere in the converter.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

namespace murik::test {

class TempFolder {
public:
    TempFolder();   // a new, empty folder
    ~TempFolder();  // removes it and everything in it
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(std::string_view name) const;  // the folder's path, a separator and the name

    // The names of everything in the folder, sorted (listingOf).
    std::string listing() const;

private:
    std::filesystem::path path_;
};

// The names of everything in `folder`, sorted, separated by spaces: all but the record of
// presets and its lock (batch/presets_record.h), which the tests of the record look at.
std::string listingOf(const std::string& folder);

void writeFile(const std::string& path, std::string_view bytes);

// Gives what stands at `path` (a file, a fifo, a folder) a last write `age` ago.
void writtenAgo(const std::string& path, std::chrono::seconds age);

// Two hours: a temporary written so long ago is an ended run's (batch/dead_temporaries.h).
inline constexpr std::chrono::seconds kLongAgo{2 * 3600};
std::string readFile(const std::string& path);

}  // namespace murik::test
