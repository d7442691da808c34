/*
 * Finds temporary preset files by their names and deletes those whose process has ended. The name
 * parser yields the process number only for a name that matches in full, and the removal loop
 * treats a name without one as somebody else's file.
 */
#include "batch/dead_temporaries.h"

#include <charconv>

#include "batch/library_scan.h"
#include "platform/files.h"
#include "platform/processes.h"

namespace murik {
namespace {

constexpr std::string_view kPrefix = "~murik-";
constexpr std::string_view kSuffix = ".tmp";

// The number at the start of `text`, and where its digits end; none without a digit.
std::optional<std::uint64_t> leadingNumber(std::string_view text, std::size_t& end) {
    std::uint64_t value = 0;
    // For an unsigned value from_chars accepts neither a sign nor leading spaces, and digits too
    // large for 64 bits come back as an error, so such names are refused too.
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    end = static_cast<std::size_t>(stop - text.data());
    return value;
}

}  // namespace

std::optional<std::uint32_t> temporaryOwner(std::string_view fileName) {
    if (!fileName.starts_with(kPrefix) || !fileName.ends_with(kSuffix)) return std::nullopt;
    // The prefix has no dot and the suffix starts with one, so the two cannot overlap in a
    // matching name and the length cannot wrap below zero.
    const std::string_view middle = fileName.substr(kPrefix.size(), fileName.size() - kPrefix.size() - kSuffix.size());
    std::size_t end = 0;
    const std::optional<std::uint64_t> process = leadingNumber(middle, end);
    // "~murik-412-7.tmp" leaves "412-7": the number is 412, end is 3 and the dash stands there, so
    // "7" remains as the sequence.
    if (!process || *process > UINT32_MAX || end >= middle.size() || middle[end] != '-') return std::nullopt;
    const std::string_view sequence = middle.substr(end + 1);
    std::size_t sequenceEnd = 0;
    if (sequence.empty() || !leadingNumber(sequence, sequenceEnd) || sequenceEnd != sequence.size()) return std::nullopt;
    return static_cast<std::uint32_t>(*process);
}

std::size_t removeDeadTemporaries(const std::string& folder) {
    std::size_t removed = 0;
    for (const platform::FolderEntry& entry : platform::listFolder(folder).entries) {
        if (entry.kind != platform::EntryKind::file) continue;
        const std::optional<std::uint32_t> owner = temporaryOwner(entry.name);
        if (!owner || *owner == platform::processId() || !platform::processHasEnded(*owner)) continue;
        // Only files really deleted are counted; one that cannot be removed stays and the loop
        // goes on.
        if (platform::removeFile(joinedPath(folder, entry.name))) ++removed;
    }
    return removed;
}

}  // namespace murik
