#pragma once
// Where the presets go when patches are dropped on murik-convert.exe in Explorer and no --out
// was given: beside what was dropped, never inside it, and never in whatever folder Explorer
// happened to start the program in.

#include <string>
#include <string_view>

namespace murik::cli {

// A dropped folder's presets: the folder beside it, "C:\Pads" giving "C:\Pads (Murik presets)".
// A drive's own folder has nothing beside it: "C:\" gives "C:\Murik presets".
std::string presetsFolderBeside(std::string_view folder);

// The presets of dropped files: "Murik presets" in the folder of the first of them.
std::string presetsFolderForFiles(std::string_view firstFile);

}  // namespace murik::cli
