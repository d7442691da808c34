#pragma once
// One patch given several times (as itself, in its folder, spelled another way, through a link)
// converts once: the sources of a run that are the same file as an earlier one are told apart
// from it by the system's file identity, or where that cannot be had by the normal form of
// their full path. The identity is asked of the source's open file where it opened, and the
// whole of it only where two sources share a file index (on Windows, where the volume's serial
// number costs a round trip of its own), so a source that meets no other costs no call.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_identity.h"
#include "platform/files.h"

namespace murik {

class SourcesSeen {
public:
    // The earlier source of the run that is the same file as `path`, as it was spelled then;
    // none when this is the first, which is then remembered. `file` is the source open, when
    // the run opened it. `path` is remembered, not copied: it stays as it is while this lives,
    // as the run's sources do.
    std::optional<std::string> earlierMention(const std::string& path, const platform::ReadFile* file = nullptr);

private:
    struct Mention {
        std::string_view path;
        std::optional<platform::FileIdentity> whole;  // asked once another source shares its index
    };
    std::optional<std::string> earlierOfIndex(const std::string& path, const platform::ReadFile* file,
                                              const platform::QuickIdentity& quick);
    std::optional<std::string> earlierOfPath(const std::string& path);
    std::string fullPathKey(const std::string& path);

    std::multimap<std::uint64_t, Mention> byIndex_;  // by file index
    std::map<std::string, std::string_view> byPath_;
    std::optional<std::string> currentFolder_;
};

}  // namespace murik
