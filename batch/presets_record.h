#pragma once
// The record of presets that every folder receiving presets keeps, `.murik-presets`: which
// source made which preset there, so that a later run replaces a preset only for the source
// that made it. UTF-8 text: a first line naming the format and its version, then one line per
// preset, its file name, the source's normal full path and the SHA-256 of the preset's bytes,
// separated by tabs. A byte that would break a line or a field, or that is no UTF-8 (a name on
// Linux may hold any byte), is written as %XX, and so is '%' itself.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace murik {

inline constexpr std::string_view kRecordFileName = ".murik-presets";
// The lock that runs writing into the folder take in turn (platform/folder_lock.h).
inline constexpr std::string_view kRecordLockName = ".murik-presets.lock";

struct RecordEntry {
    std::string fileName;  // the preset, as the folder spells it
    std::string source;    // the normal full path of the source that made it
    std::string sha256;    // of the preset's bytes, 64 lower-case hex digits
};

std::string recordText(const std::vector<RecordEntry>& entries);

// The entries of a record's text; none when the text is no whole record of this format and
// version (damaged, cut, of a newer format, not ours).
std::optional<std::vector<RecordEntry>> recordEntries(std::string_view text);

}  // namespace murik
