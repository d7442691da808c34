#include "cli/wildcards.h"

#include <algorithm>

#include "convert/name_characters.h"
#include "convert/natural_order.h"
#include "platform/files.h"

namespace murik::cli {
namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameCharacter(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

// Where the folder part ends: after the last separator, or after a drive ("C:*.repatch").
std::size_t nameStart(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/");
    if (separator != std::string_view::npos) return separator + 1;
    return path.size() >= 2 && path[1] == ':' ? 2 : 0;
}

}  // namespace

bool hasWildcard(std::string_view path) { return path.find_first_of("*?") != std::string_view::npos; }

bool wildcardMatches(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        for (std::size_t at = 0;; at += characterBytes(name, at)) {
            if (wildcardMatches(pattern.substr(1), name.substr(at))) return true;
            if (at >= name.size()) return false;
        }
    }
    if (name.empty()) return false;
    const std::size_t nameBytes = characterBytes(name, 0);
    if (pattern.front() == '?') return wildcardMatches(pattern.substr(1), name.substr(nameBytes));
    const std::size_t patternBytes = characterBytes(pattern, 0);
    return sameCharacter(pattern.substr(0, patternBytes), name.substr(0, nameBytes)) &&
           wildcardMatches(pattern.substr(patternBytes), name.substr(nameBytes));
}

std::vector<std::string> expandWildcard(const std::string& pattern) {
    const std::string folder = pattern.substr(0, nameStart(pattern));
    const std::string namePattern = pattern.substr(folder.size());
    std::vector<std::string> names;
    for (const platform::FolderEntry& entry : platform::listFolder(folder.empty() ? "." : folder).entries) {
        if (entry.kind != platform::EntryKind::file) continue;
        if (wildcardMatches(namePattern, entry.name) && wildcardMatches("*.repatch", entry.name))
            names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end(), naturallyBefore);
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(folder + name);
    return paths;
}

}  // namespace murik::cli
