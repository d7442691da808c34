#pragma once
// Temporary files (platform/replacing_write.h) that a run which ended before its rename left
// behind: a killed process, a crash, a machine switched off. A run makes temporaries in a folder only while it
// holds the folder's lock (preset_folders.h), so whoever holds that lock finds there only those of
// runs that ended, whatever process space or machine they ran in. Only a live older version of
// this program writes without the lock, and no write of it lasts an hour: a temporary is removed
// once it was last written an hour ago.

#include <cstddef>
#include <cstdint>
#include <string>

namespace murik {

inline constexpr std::int64_t kEndedTemporarySeconds = 3600;

// Removes from `folder` (not its subfolders), while its lock is held, the temporaries of ended
// runs: plain files (no link, fifo or folder) of a temporary's name (platform/temporary_names.h)
// last written at least kEndedTemporarySeconds ago. Gives how many it removed.
std::size_t removeDeadTemporaries(const std::string& folder);

}  // namespace murik
