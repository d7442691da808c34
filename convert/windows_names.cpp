#include "convert/windows_names.h"

#include <algorithm>

#include "convert/device_names.h"
#include "convert/source_paths.h"

namespace murik {
namespace {

bool refusedByWindows(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x01 && byte <= 0x1F) || std::string_view(R"(<>:"/\|?*)").find(c) != std::string_view::npos;
}

}  // namespace

std::string nameWindowsHolds(std::string_view name) {
    std::string held(name);
    // every refused character is ASCII, and no byte of a longer UTF-8 character is
    std::replace_if(held.begin(), held.end(), refusedByWindows, '_');
    return avoidingDeviceName(held);
}

// The renamed part is the last that Windows would not hold as it is: the file's own name, or a
// mirrored folder's ("out/CON/Pad.fxp"), never the export folder above them.
bool namesADevice(std::string_view wantedPath) {
    for (std::string rest(wantedPath); !rest.empty();) {
        const std::string name = fileNameOf(rest);
        if (nameWindowsHolds(name) != name) return avoidingDeviceName(name) != name;
        rest = directoryOf(rest);
        if (!rest.empty()) rest.pop_back();  // its separator
    }
    return false;
}

std::string_view whyWindowsRenamed(std::string_view wantedPath) {
    return namesADevice(wantedPath) ? "a device name on Windows" : "a name Windows cannot hold";
}

}  // namespace murik
