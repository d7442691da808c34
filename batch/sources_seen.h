#pragma once
// One patch given several times (as itself, in its folder, spelled another way, through a link)
// converts once: the sources of a run that are the same file as an earlier one are told apart
// from it by the system's file identity, or where that cannot be had by the normal form of
// their full path.

#include <map>
#include <optional>
#include <string>

#include "platform/file_identity.h"

namespace murik {

class SourcesSeen {
public:
    // The earlier source of the run that is the same file as `path`, as it was spelled then;
    // none when this is the first, which is then remembered.
    std::optional<std::string> earlierMention(const std::string& path);

private:
    std::string fullPathKey(const std::string& path);

    std::map<platform::FileIdentity, std::string> byIdentity_;
    std::map<std::string, std::string> byPath_;
    std::optional<std::string> currentFolder_;
};

}  // namespace murik
