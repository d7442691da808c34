#pragma once
// Splitting a source path into its folder and its base name, at the system's separators (on
// Linux only '/': "back\slash.repatch" is one name there), and only the file name can carry an
// extension: a dot in a folder name is not one.

#include <string>
#include <string_view>

namespace murik {

// "C:\Patches\Warm Pad.repatch" gives "Warm Pad"; "a.b.repatch" gives "a.b"; "C:\v1.2\Pad" gives "Pad".
std::string baseNameOf(std::string_view path);

// The file name with its extension: "C:\Presets\Pad (2).fxp" gives "Pad (2).fxp".
std::string fileNameOf(std::string_view path);

// The folder with its trailing separator: "C:\Patches\Bass.repatch" gives "C:\Patches\".
// A bare file name gives "".
std::string directoryOf(std::string_view path);

}  // namespace murik
