/*
 * Hands out file names that do not collide within a run. nameFor only proposes a name and take
 * records it, so a caller has to take the name of a converted preset before it asks for the next
 * one. Both fold folder and name the same way, or lookups would miss.
 */
#include "convert/preset_names.h"

#include "convert/case_folding.h"
#include "convert/name_characters.h"
#include "convert/preset_path.h"
#include "convert/windows_names.h"

namespace murik {
namespace {

// "aux.old (2)" would still open a device, and "a:b (2)" no Windows holds, so the rule of
// windows_names.h applies here too.
std::string numberedFileName(std::string_view presetName, int k) {
    const std::string number = " (" + std::to_string(k) + ")";
    // The number's length comes off the 24 characters: " (2)" leaves 20 of the name, " (10)"
    // leaves 19.
    return nameWindowsHolds(std::string(firstCharacters(presetName, kFileNameCharacters - number.size())) + number) +
           ".fxp";
}

}  // namespace

bool PresetNames::taken(const std::string& folder, std::string_view fileName) const {
    return taken_.contains({folder, foldedCase(fileName)});
}

PresetName PresetNames::nameFor(std::string_view folder, std::string_view presetName) const {
    const std::string foldedFolder = foldedCase(folder);
    PresetName name{presetFileName(presetName), presetFileName(presetName)};
    if (!taken(foldedFolder, name.fileName)) return name;
    // try_emplace sets 2 only at the first collision, and the reference lets the loop advance the
    // stored value: with (2) and (3) taken it stops at 4, where the next search begins.
    int& k = searchFrom_.try_emplace({foldedFolder, foldedCase(name.wanted)}, 2).first->second;
    while (taken(foldedFolder, numberedFileName(presetName, k))) ++k;
    name.fileName = numberedFileName(presetName, k);
    return name;
}

void PresetNames::take(std::string_view folder, std::string_view fileName) {
    taken_.insert({foldedCase(folder), foldedCase(fileName)});
}

}  // namespace murik
