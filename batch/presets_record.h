#pragma once
// The record of presets that every folder receiving presets keeps, `.murik-presets`: which
// source made which preset there, so that a later run replaces a preset only for the source
// that made it. UTF-8 text: a first line naming the format and its version, then one line per
// preset, its file name, the source's normal full path and the SHA-256 of the preset's bytes,
// separated by tabs. A byte that would break a line or a field, or that is no UTF-8 (a name on
// Linux may hold any byte), is written as %XX, and so is '%' itself.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace murik {

inline constexpr std::string_view kRecordFileName = ".murik-presets";
// The lock that runs writing into the folder take in turn (platform/folder_lock.h).
inline constexpr std::string_view kRecordLockName = ".murik-presets.lock";

// The SHA-256 of a preset's bytes as a record holds it in memory: its 32 bytes, where its text
// (and presetDigest, preset_folders.h) spells it as 64 lower-case hex digits. A run holds one
// for each preset it wrote and each entry it read.
class RecordedDigest {
public:
    RecordedDigest(const std::string& hex);  // 64 lower-case hex digits
    std::string hex() const;
    bool operator==(const RecordedDigest&) const = default;
    bool operator==(const std::string& hex) const { return this->hex() == hex; }

private:
    std::array<unsigned char, 32> bytes_{};
};

struct RecordEntry {
    std::string fileName;   // the preset, as the folder spells it
    std::string source;     // the normal full path of the source that made it
    RecordedDigest sha256;  // of the preset's bytes
};

std::string recordText(const std::vector<RecordEntry>& entries);

// The entries of a record's text; none when the text is no whole record of this format and
// version (damaged, cut, of a newer format, not ours).
std::optional<std::vector<RecordEntry>> recordEntries(std::string_view text);

}  // namespace murik
