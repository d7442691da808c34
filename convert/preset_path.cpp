/*
 * Builds a preset's path from folder and name. presetPath derives the file name, then leaves
 * joining and the zero byte check to presetPathNamed.
 */
#include "convert/preset_path.h"

#include <utility>

#include "convert/name_characters.h"
#include "convert/path_normalisation.h"
#include "convert/windows_names.h"

namespace murik {

std::string presetFileName(std::string_view presetName) {
    return nameWindowsHolds(firstCharacters(presetName, kFileNameCharacters)) + ".fxp";
}

PresetPath presetPath(std::string_view exportFolder, std::string_view presetName) {
    const std::string_view cut = firstCharacters(presetName, kFileNameCharacters);
    PresetPath preset = presetPathNamed(exportFolder, presetFileName(presetName));
    // Both sides are cut alike, so a name that was merely shortened does not count as renamed.
    if (preset.fileName != std::string(cut) + ".fxp")
        preset.renamedFrom = pathInFolder(exportFolder, std::string(cut) + ".fxp");
    return preset;
}

PresetPath presetPathNamed(std::string_view exportFolder, std::string fileName) {
    PresetPath preset;
    preset.fileName = std::move(fileName);
    preset.path = pathInFolder(exportFolder, preset.fileName);
    // The path stays filled in even then, so callers must look at problem before using it.
    if (preset.path.find('\0') != std::string::npos)
        preset.problem = Problem{"preset path holds a zero byte, which would cut it into another name"};
    return preset;
}

}  // namespace murik
