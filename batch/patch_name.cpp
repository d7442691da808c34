/*
 * Matches a name's ending against one extension, ignoring ASCII case; length then tells a patch
 * from the bare extension.
 */
#include "batch/patch_name.h"

#include <algorithm>

namespace murik {
namespace {

// Must stay in lower case, as endsInExtension lowers only the file name's side.
constexpr std::string_view kExtension = ".repatch";

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }


bool endsInExtension(std::string_view fileName) {
    // A shorter name would wrap the unsigned subtraction below and make substr throw.
    if (fileName.size() < kExtension.size()) return false;
    const std::string_view ending = fileName.substr(fileName.size() - kExtension.size());
    return std::equal(ending.begin(), ending.end(), kExtension.begin(),
                      [](char a, char b) { return lower(a) == b; });
}

}  // namespace

bool isPatchName(std::string_view fileName) { return fileName.size() > kExtension.size() && endsInExtension(fileName); }

bool isNamelessPatch(std::string_view fileName) { return fileName.size() == kExtension.size() && endsInExtension(fileName); }

}  // namespace murik
