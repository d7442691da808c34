#include "convert/preset_path.h"

#include "convert/name_characters.h"
#include "platform/files.h"

namespace murik {

PresetPath presetPath(std::string_view exportFolder, std::string_view presetName) {
    PresetPath preset;
    preset.fileName = std::string(firstCharacters(presetName, kFileNameCharacters)) + ".fxp";
    preset.path = std::string(exportFolder) + platform::pathSeparator() + preset.fileName;
    if (preset.path.find('\0') != std::string::npos)
        preset.problem = "preset path holds a zero byte, which would cut it into another name";
    return preset;
}

}  // namespace murik
