/*
 * Lists the sources in the order of the paths given, whether files or folders.
 */
#include "cli/source_discovery.h"

#include "platform/files.h"

namespace murik::cli {

std::vector<LibrarySource> findSources(const std::vector<std::string>& paths, bool recursive) {
    std::vector<std::string> folders;
    // Remembered so that both loops agree even if the disk changes in between.
    std::vector<bool> isFolder;
    for (const std::string& path : paths) {
        isFolder.push_back(platform::isFolder(path));
        if (isFolder.back()) folders.push_back(path);
    }
    const std::vector<std::string> below = treeFolders(folders);

    std::vector<LibrarySource> sources;
    ScanTally tally;
    // Counts folders, not paths: for a file, then folders A and B, A takes below[0] and B
    // below[1].
    std::size_t nextFolder = 0;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (isFolder[i]) scanFolder(paths[i], below[nextFolder++], recursive, sources, tally);
        else sources.push_back({paths[i], ""});
    }
    return sources;
}

}  // namespace murik::cli
