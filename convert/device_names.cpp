#include "convert/device_names.h"

#include <algorithm>
#include <array>

namespace murik {
namespace {

constexpr std::array<std::string_view, 6> kDevices{"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
constexpr std::array<std::string_view, 2> kNumberedDevices{"COM", "LPT"};
// The port numbers Windows reserves: the digits 0 to 9 and the superscript digits 1 to 3, in UTF-8.
constexpr std::array<std::string_view, 13> kPortNumbers{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                                        "\xC2\xB9", "\xC2\xB2", "\xC2\xB3"};

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return upper(x) == upper(y); });
}

bool isNumberedDevice(std::string_view word) {
    if (word.size() < 4) return false;
    const std::string_view stem = word.substr(0, 3);
    const std::string_view number = word.substr(3);
    return std::any_of(kNumberedDevices.begin(), kNumberedDevices.end(),
                       [stem](std::string_view device) { return sameIgnoringCase(stem, device); }) &&
           std::find(kPortNumbers.begin(), kPortNumbers.end(), number) != kPortNumbers.end();
}

bool isDevice(std::string_view word) {
    const auto is = [word](std::string_view device) { return sameIgnoringCase(word, device); };
    return std::any_of(kDevices.begin(), kDevices.end(), is) || isNumberedDevice(word);
}

// What Windows compares with the device names: the name up to its first dot, without the
// spaces at its end.
std::string_view deviceWordOf(std::string_view name) {
    std::string_view word = name.substr(0, name.find('.'));
    while (!word.empty() && word.back() == ' ') word.remove_suffix(1);
    return word;
}

}  // namespace

std::string avoidingDeviceName(std::string_view name) {
    const std::string_view word = deviceWordOf(name);
    if (!isDevice(word)) return std::string(name);
    return std::string(word) + "_" + std::string(name.substr(word.size()));
}

}  // namespace murik
