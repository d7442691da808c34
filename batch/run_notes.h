#pragma once
// What a run tells beside the outcomes of its sources: the temporaries of ended runs it
// removed, the presets whose patch is no longer there, and the records it could not read.

#include <cstddef>
#include <string>
#include <vector>

#include "batch/preset_folders.h"

namespace murik {

struct RunNotes {
    std::size_t temporariesRemoved = 0;
    std::vector<Orphan> orphans = {};                 // kept, as every preset is
    std::vector<std::string> unreadableRecords = {};  // the folders whose record could not be read
};

// The words said once for a folder whose record could not be read.
std::string unreadableRecordText(const std::string& folder);

}  // namespace murik
