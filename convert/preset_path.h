#pragma once
// Where a preset goes: the export folder exactly as given, the platform's separator, the first
// 24 characters of the preset name (with a "_" after a device name of Windows) and ".fxp".

#include <cstddef>
#include <string>
#include <string_view>

namespace murik {

// Paths are held in 255-character fields; a longer one is refused, never cut into another name.
inline constexpr std::size_t kMaxPathLength = 255;
inline constexpr std::size_t kFileNameCharacters = 24;

struct PresetPath {
    std::string fileName;     // NAME.fxp, the name cut to 24 characters
    std::string path;         // folder, separator, file name
    std::string problem;      // why the path cannot be used; empty when it can
    std::string renamedFrom;  // the path the cut name would give, when that is a device of Windows; else empty
};

// NAME.fxp: the preset name cut after its 24th character, a device name of Windows with its "_".
std::string presetFileName(std::string_view presetName);

PresetPath presetPath(std::string_view exportFolder, std::string_view presetName);

// The place of a file name chosen already (PresetNames gives a later preset of a run another).
PresetPath presetPathNamed(std::string_view exportFolder, std::string fileName);

}  // namespace murik
