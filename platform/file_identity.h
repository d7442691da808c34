#pragma once
// What tells one file from another however its path is spelled, so that a patch given twice
// (as itself and in its folder, or through a link) is known to be the same file.

#include <cstdint>
#include <optional>
#include <string>

namespace murik::platform {

// Linux: the device and the inode; Windows: the volume's serial number and the file index.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// What an open file tells of its identity without asking the system anything more: natively
// its whole identity (`whole`); on Windows its file index alone (`volume` 0), the same for every
// name of one file, which the whole identity confirms where two indexes meet.
struct QuickIdentity {
    FileIdentity identity;
    bool whole = false;
};

// Nothing when the system cannot say: the file is missing or cannot be reached.
std::optional<FileIdentity> fileIdentityOf(const std::string& path);

// The folder that relative paths start from; empty when the system cannot say.
std::string currentFolder();

}  // namespace murik::platform
