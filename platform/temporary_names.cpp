/*
 * Builds a temporary file's name from two decimal numbers, and recognises such a name by taking
 * the same frame off again.
 */
#include "platform/temporary_names.h"

#include <algorithm>

namespace murik::platform {
namespace {

constexpr std::string_view kPrefix = "~murik-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kMostProcessDigits = 10;  // 4294967295

bool isNumber(std::string_view text) {
    // all_of holds for an empty text, so without the first test "~murik--5.tmp" would pass.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string temporaryFileName(std::uint32_t process, std::uint64_t sequence) {
    return std::string(kPrefix) + std::to_string(process) + "-" + std::to_string(sequence) + std::string(kSuffix);
}

bool isTemporaryName(std::string_view fileName) {
    if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kSuffix)) return false;
    // The prefix has no '.', so the suffix cannot overlap it and the length never wraps below
    // zero.
    const std::string_view middle = fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kSuffix.size());
    const std::size_t dash = middle.find('-');
    if (dash == std::string_view::npos || dash > kMostProcessDigits) return false;
    // A second dash fails here: "12-3-4" leaves "3-4".
    return isNumber(middle.substr(0, dash)) && isNumber(middle.substr(dash + 1));
}

}  // namespace murik::platform
