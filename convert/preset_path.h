#pragma once
// Where a preset goes: the export folder as given, the platform's separator unless the folder
// ends in one (none after "."), the first 24 characters of the preset name (as Windows holds it:
// windows_names.h) and ".fxp". The path may be longer than the 255 characters of the export
// folder's own field: only the system limits it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/problem.h"

namespace murik {

inline constexpr std::size_t kFileNameCharacters = 24;

struct PresetPath {
    std::string fileName;            // NAME.fxp, the name cut to 24 characters
    std::string path;                // folder, separator, file name (pathInFolder)
    std::optional<Problem> problem;  // why the path cannot be used
    std::string renamedFrom;         // the path the cut name would give, when Windows cannot hold that; else empty
};

// NAME.fxp: the preset name cut after its 24th character, as Windows holds it.
std::string presetFileName(std::string_view presetName);

PresetPath presetPath(std::string_view exportFolder, std::string_view presetName);

// The place of a file name chosen already (PresetNames gives a later preset of a run another).
PresetPath presetPathNamed(std::string_view exportFolder, std::string fileName);

}  // namespace murik
