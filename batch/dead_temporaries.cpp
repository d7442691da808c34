/*
 * Sweeps a folder's listing once, testing names first so that only entries named as temporaries
 * are looked up on disk.
 */
#include "batch/dead_temporaries.h"

#include "batch/library_scan.h"
#include "platform/files.h"
#include "platform/temporary_names.h"

namespace murik {

std::size_t removeDeadTemporaries(const std::string& folder) {
    std::size_t removed = 0;
    for (const platform::FolderEntry& entry : platform::listFolder(folder).entries) {
        if (!platform::isTemporaryName(entry.name)) continue;
        const std::string path = joinedPath(folder, entry.name);
        const platform::Standing standing = platform::standingAt(path);
        // Last written 3599 seconds ago, a file stays; at exactly 3600 it goes.
        if (standing.kind != platform::StandingKind::plainFile || standing.secondsSinceWritten < kEndedTemporarySeconds)
            continue;
        // A failed removal is not counted, and the sweep goes on.
        if (platform::removeFile(path)) ++removed;
    }
    return removed;
}

}  // namespace murik
