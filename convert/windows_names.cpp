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

bool namesADevice(std::string_view wantedPath) {
    const std::string name = fileNameOf(wantedPath);
    return avoidingDeviceName(name) != name;
}

std::string_view whyWindowsRenamed(std::string_view wantedPath) {
    return namesADevice(wantedPath) ? "a device name on Windows" : "a name Windows cannot hold";
}

}  // namespace murik
