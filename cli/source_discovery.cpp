#include "cli/source_discovery.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "cli/patch_name.h"
#include "platform/files.h"

namespace murik::cli {
namespace {

namespace fs = std::filesystem;

bool isPatch(const fs::directory_entry& entry) {
    std::error_code error;
    return entry.is_regular_file(error) && isPatchName(platform::fromPath(entry.path().filename()));
}

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder + platform::pathSeparator() + name;
}

// A linked folder is not followed: a link back up would recurse without end.
bool isSubfolder(const fs::directory_entry& entry) {
    std::error_code error;
    return entry.is_directory(error) && !entry.is_symlink(error);
}

void addFolder(const fs::path& folder, const std::string& relative, bool recursive, std::vector<Source>& out) {
    std::vector<fs::directory_entry> patches;
    std::vector<fs::directory_entry> subfolders;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (isPatch(*entry)) patches.push_back(*entry);
        else if (recursive && isSubfolder(*entry)) subfolders.push_back(*entry);
    }
    const auto byName = [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); };
    std::sort(patches.begin(), patches.end(), byName);
    std::sort(subfolders.begin(), subfolders.end(), byName);
    for (const fs::directory_entry& patch : patches) out.push_back({platform::fromPath(patch.path()), relative});
    for (const fs::directory_entry& sub : subfolders)
        addFolder(sub.path(), joined(relative, platform::fromPath(sub.path().filename())), recursive, out);
}

}  // namespace

std::vector<Source> findSources(const std::vector<std::string>& paths, bool recursive) {
    std::vector<Source> sources;
    for (const std::string& path : paths) {
        std::error_code error;
        if (fs::is_directory(platform::toPath(path), error)) addFolder(platform::toPath(path), "", recursive, sources);
        else sources.push_back({path, ""});
    }
    return sources;
}

}  // namespace murik::cli
