#pragma once
// The names a source's preset may take in its folder: NAME.fxp (preset_path.h), then
// PREFIX (k).fxp, k = 2, 3, ..., PREFIX the name's first 24 - len(" (k)") characters, each as
// Windows holds it. Which of them it gets, preset_folders.h decides.

#include <string>
#include <string_view>

namespace murik {

// A source's own name with " (k)" and a device's "_" as a candidate of the k-th place: k = 1 is
// NAME.fxp itself.
std::string candidateFileName(std::string_view presetName, int k);

}  // namespace murik
