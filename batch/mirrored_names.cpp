/*
 * Gives sibling folders distinct names by trying numbered candidates against the keys taken so
 * far, so the order of calls decides which one keeps its plain name.
 */
#include "batch/mirrored_names.h"

#include "convert/case_folding.h"
#include "convert/name_characters.h"
#include "convert/windows_names.h"
#include "platform/files.h"

namespace murik {
namespace {

// `name` and `suffix`, the name cut by code points until Windows' form of the whole fits.
std::string fitted(std::string_view name, const std::string& suffix) {
    for (std::size_t count = characterCount(name);; --count) {
        std::string candidate = std::string(firstCharacters(name, count)) + suffix;
        // At count 0 the suffix is returned even if it does not fit, which ends the loop before
        // the unsigned count wraps.
        if (count == 0 || platform::nameFits(nameWindowsHolds(candidate))) return candidate;
    }
}

}  // namespace

std::string MirroredNames::nameFor(std::string_view name) {
    std::string unique = fitted(name, "");
    const auto key = [this](const std::string& candidate) {
        const std::string held = nameWindowsHolds(candidate);
        return compare_ == Compare::ignoringCase ? foldedCase(held) : held;
    };
    // Insertion both tests and reserves the key. After "Pads" twice, a folder really named "Pads
    // (2)" becomes "Pads (2) (2)".
    for (int k = 2; !taken_.insert(key(unique)).second; ++k)
        unique = fitted(name, " (" + std::to_string(k) + ")");
    return unique;
}

}  // namespace murik
