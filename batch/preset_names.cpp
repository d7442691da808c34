#include "batch/preset_names.h"

#include "convert/name_characters.h"
#include "convert/preset_path.h"
#include "convert/windows_names.h"

namespace murik {

std::string candidateFileName(std::string_view presetName, int k) {
    if (k <= 1) return presetFileName(presetName);
    // "aux.old (2)" would still open a device, and "a:b (2)" no Windows holds, so the rule of
    // windows_names.h applies here too.
    const std::string number = " (" + std::to_string(k) + ")";
    // The number takes its room from the prefix: " (2)" costs four characters and " (10)" five, so
    // the end of a long name is cut and never its number.
    return nameWindowsHolds(std::string(firstCharacters(presetName, kFileNameCharacters - number.size())) + number) +
           ".fxp";
}

}  // namespace murik
