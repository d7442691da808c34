/*
 * Builds the presets folder's name from the text of the dropped path alone, without looking at the
 * disk.
 */
#include "cli/explorer_drops.h"

#include "convert/source_paths.h"
#include "platform/files.h"

namespace murik::cli {
namespace {

constexpr std::string_view kPresetsFolder = "Murik presets";

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::string presetsFolderBeside(std::string_view folder) {
    std::string_view name = folder;
    while (!name.empty() && isSeparator(name.back())) name.remove_suffix(1);
    // "C:\" is cut to "C:" and "/" to nothing; both count as roots, so the folder goes inside
    // them. "C:\Pads\" is cut to "C:\Pads" and gets the suffix.
    const bool driveRoot = name.empty() || name.back() == ':';
    if (!driveRoot) return std::string(name) + " (" + std::string(kPresetsFolder) + ")";
    std::string root(folder);
    if (root.empty() || !isSeparator(root.back())) root += platform::pathSeparator();
    return root + std::string(kPresetsFolder);
}

std::string presetsFolderForFiles(std::string_view firstFile) {
    return directoryOf(firstFile) + std::string(kPresetsFolder);
}

}  // namespace murik::cli
