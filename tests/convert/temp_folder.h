#pragma once
// Files on disk for tests, in a folder of their own under the system's temporary directory.
// Paths are UTF-8, as everywhere in the converter.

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

    // The names of everything in the folder, sorted.
    std::string listing() const;

private:
    std::filesystem::path path_;
};

// The names of everything in `folder`, sorted, separated by spaces.
std::string listingOf(const std::string& folder);

void writeFile(const std::string& path, std::string_view bytes);
std::string readFile(const std::string& path);

}  // namespace murik::test
