#include "convert/preset_path.h"

#include "convert/device_names.h"
#include "convert/name_characters.h"
#include "platform/files.h"

namespace murik {
namespace {

// Enough of a refused path to recognise it in a report.
constexpr std::size_t kShownCharacters = 60;

}  // namespace

PresetPath presetPath(std::string_view exportFolder, std::string_view presetName) {
    const std::string folder = std::string(exportFolder) + platform::pathSeparator();
    const std::string_view cut = firstCharacters(presetName, kFileNameCharacters);
    const std::string name = avoidingDeviceName(cut);
    PresetPath preset;
    preset.fileName = name + ".fxp";
    preset.path = folder + preset.fileName;
    if (name != cut) preset.renamedFrom = folder + std::string(cut) + ".fxp";
    if (preset.path.find('\0') != std::string::npos)
        preset.problem = "preset path holds a zero byte, which would cut it into another name";
    else if (preset.path.size() > kMaxPathLength)
        preset.problem = "preset path longer than " + std::to_string(kMaxPathLength) +
                         " characters: " + preset.path.substr(0, kShownCharacters) + "...";
    return preset;
}

}  // namespace murik
