#include "cli/wildcards.h"

#include <algorithm>

#include "batch/natural_order.h"
#include "convert/name_characters.h"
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

// Two positions walk the pattern and the name; at a star only the last one is remembered, and a
// mismatch later lets that star take one more character of the name. An earlier star never
// needs to take more, as the later one can take whatever it would have, so the time is at most
// the name's length times the pattern's.
bool wildcardMatches(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;  // in the pattern, just after the last star met
    std::size_t starTook = 0;                     // where in the name that star's run ends so far
    while (n < name.size()) {
        const std::size_t nameBytes = characterBytes(name, n);
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = ++p;
            starTook = n;
            continue;
        }
        if (p < pattern.size()) {
            const std::size_t patternBytes = pattern[p] == '?' ? 1 : characterBytes(pattern, p);
            if (pattern[p] == '?' || sameCharacter(pattern.substr(p, patternBytes), name.substr(n, nameBytes))) {
                p += patternBytes;
                n += nameBytes;
                continue;
            }
        }
        if (starAt == std::string_view::npos) return false;
        starTook += characterBytes(name, starTook);
        p = starAt;
        n = starTook;
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string> expandWildcard(const std::string& pattern) {
    const std::string folder = pattern.substr(0, nameStart(pattern));
    const std::string namePattern = pattern.substr(folder.size());
    std::vector<std::string> names;
    for (const platform::FolderEntry& entry : platform::listFolder(folder.empty() ? "." : folder).entries) {
        // what is no file to read still counts, so that its line says why it did not convert
        if (entry.kind == platform::EntryKind::folder || entry.kind == platform::EntryKind::linkedFolder) continue;
        if (wildcardMatches(namePattern, entry.name) && wildcardMatches("*.repatch", entry.name))
            names.push_back(entry.name);
    }
    sortByKey(names, [](const std::string& name) { return NaturalKey(name); });
    std::vector<std::string> paths;
    for (const std::string& name : names) paths.push_back(folder + name);
    return paths;
}

}  // namespace murik::cli
