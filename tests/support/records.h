#pragma once
// The record of presets (batch/presets_record.h) of a folder, as a run would have left it, for
// tests that start from the presets of an earlier run.

#include <string>
#include <utility>
#include <vector>

#include "batch/presets_record.h"
#include "convert/path_normalisation.h"
#include "convert/sha256.h"
#include "tests/support/temp_folder.h"

namespace murik::test {

// Each preset file name in `folder` with the full path of the source that made it; the digests
// are those of the files as they stand.
inline void writeRecordOf(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& madeBy) {
    std::vector<RecordEntry> entries;
    for (const auto& [fileName, source] : madeBy)
        entries.push_back({fileName, source, sha256(readFile(pathInFolder(folder, fileName)))});
    writeFile(pathInFolder(folder, kRecordFileName), recordText(entries));
}

}  // namespace murik::test
