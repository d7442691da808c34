/*
 * Gives a test a randomly named folder that lasts as long as its TempFolder object, with helpers
 * to write, read, age and list files. Listing and removal use the platform functions on UTF-8
 * strings, while the standard library gets paths converted by toPath.
 */
#include "temp_folder.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

#include "batch/presets_record.h"
#include "platform/files.h"

namespace murik::test {

TempFolder::TempFolder() {
    // The clock is mixed in because the standard lets random_device yield the same sequence in
    // every run.
    std::mt19937_64 random(std::random_device{}() ^
                           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        path_ = std::filesystem::temp_directory_path() / ("murik-convert-test-" + std::to_string(random()));
        // A folder that already exists gives false, not an error, so a name in use leads to
        // another number and never to a shared folder. Other errors throw from here.
        if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("no temporary folder could be made");
}

namespace {

// Through our own file functions: std::filesystem on Windows would lose names that end in a dot
// or a space, and paths beyond MAX_PATH.
void removeTree(const std::string& folder) {
    for (const platform::FolderEntry& entry : platform::listFolder(folder).entries) {
        const std::string path = folder + platform::pathSeparator() + entry.name;
        // Only an entry listed as a folder is entered. Anything else that cannot be removed as a
        // file is tried as a folder without looking inside, so nothing behind it is deleted.
        if (entry.kind == platform::EntryKind::folder) removeTree(path);
        else if (!platform::removeFile(path)) platform::removeFolder(path);
    }
    platform::removeFolder(folder);
}

}  // namespace

TempFolder::~TempFolder() { removeTree(platform::fromPath(path_)); }

std::string TempFolder::file(std::string_view name) const {
    return platform::fromPath(path_) + platform::pathSeparator() + std::string(name);
}

std::string TempFolder::listing() const { return listingOf(platform::fromPath(path_)); }

std::string listingOf(const std::string& folder) {
    std::vector<std::string> names;
    for (const platform::FolderEntry& entry : platform::listFolder(folder).entries)
        if (entry.name != kRecordFileName && entry.name != kRecordLockName) names.push_back(entry.name);
    std::sort(names.begin(), names.end());
    std::string text;
    // The space goes in only once text holds something: b and a give "a b", and an empty folder
    // gives an empty string.
    for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
    return text;
}

void writtenAgo(const std::string& path, std::chrono::seconds age) {
    std::filesystem::last_write_time(platform::toPath(path), std::filesystem::file_time_type::clock::now() - age);
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(platform::toPath(path), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out write errors that the stream's destructor would swallow. A failed
    // open ends here too, because the stream stays in its failed state.
    if (!out.flush()) throw std::runtime_error("could not write " + path);
}

std::string readFile(const std::string& path) {
    std::ifstream in(platform::toPath(path), std::ios::binary);
    if (!in) throw std::runtime_error("could not read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace murik::test
