#include "convert/path_normalisation.h"

#include <vector>

#include "convert/case_folding.h"
#include "platform/files.h"

namespace murik {
namespace {

bool isSeparator(char c, PathStyle style) { return c == '/' || (style == PathStyle::windows && c == '\\'); }

char separatorOf(PathStyle style) { return style == PathStyle::windows ? '\\' : '/'; }

bool isDriveLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool startsWithDrive(std::string_view path) { return path.size() >= 2 && path[1] == ':' && isDriveLetter(path[0]); }

struct SplitPath {
    std::string root;               // as spelled, separators in the style's own
    bool rootIsAbsolute = false;    // ".." can go no higher than the root
    std::vector<std::string> names;
};

// The next name of `path` from `at`, moving `at` past it and the separators after it.
std::string_view nextName(std::string_view path, std::size_t& at, PathStyle style) {
    const std::size_t start = at;
    while (at < path.size() && !isSeparator(path[at], style)) ++at;
    const std::string_view name = path.substr(start, at - start);
    while (at < path.size() && isSeparator(path[at], style)) ++at;
    return name;
}

void skipSeparators(std::string_view path, std::size_t& at, PathStyle style) {
    while (at < path.size() && isSeparator(path[at], style)) ++at;
}

// "C:\" or "C:" (a drive's current folder) from `at`.
void takeDrive(std::string_view path, std::size_t& at, SplitPath& split) {
    split.root += path.substr(at, 2);
    at += 2;
    split.rootIsAbsolute = at < path.size() && isSeparator(path[at], PathStyle::windows);
    if (split.rootIsAbsolute) split.root += '\\';
    skipSeparators(path, at, PathStyle::windows);
}

// The names of a root that has no drive ("server\share\", "Volume{...}\") from `at`.
void takeRootNames(std::string_view path, std::size_t& at, SplitPath& split, int count) {
    for (int part = 0; part < count && at < path.size(); ++part) {
        split.root.append(nextName(path, at, PathStyle::windows)).append(1, '\\');
    }
    split.rootIsAbsolute = true;
}

bool isUncWord(std::string_view rest) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    return rest.size() >= 3 && upper(rest[0]) == 'U' && upper(rest[1]) == 'N' && upper(rest[2]) == 'C' &&
           (rest.size() == 3 || isSeparator(rest[3], PathStyle::windows));
}

void splitWindowsRoot(std::string_view path, std::size_t& at, SplitPath& split) {
    const auto sep = [&](std::size_t k) { return k < path.size() && isSeparator(path[k], PathStyle::windows); };
    if (sep(0) && sep(1) && path.size() >= 4 && (path[2] == '?' || path[2] == '.') && sep(3)) {
        split.root.assign(2, '\\').append(1, path[2]).append(1, '\\');  // \\?\ or \\.\, as given
        at = 4;
        if (isUncWord(path.substr(at))) {
            split.root.append(path.substr(at, 3)).append(1, '\\');
            at += 3;
            skipSeparators(path, at, PathStyle::windows);
            takeRootNames(path, at, split, 2);
        } else if (startsWithDrive(path.substr(at))) {
            takeDrive(path, at, split);
        } else {
            takeRootNames(path, at, split, 1);
        }
        return;
    }
    // a share; three separators or more name no server, and are taken as one
    if (sep(0) && sep(1) && !sep(2)) {
        split.root.assign(2, '\\');
        at = 2;
        takeRootNames(path, at, split, 2);
        return;
    }
    if (sep(0)) {
        split.root.assign(1, '\\');
        split.rootIsAbsolute = true;
        skipSeparators(path, at, PathStyle::windows);
        return;
    }
    if (startsWithDrive(path)) takeDrive(path, at, split);
}

// The root of `path`, if it has one, moving `at` past it.
void takeRoot(std::string_view path, std::size_t& at, SplitPath& split, PathStyle style) {
    if (style == PathStyle::windows) {
        splitWindowsRoot(path, at, split);
    } else if (!path.empty() && path[0] == '/') {
        split.root.assign(1, '/');
        split.rootIsAbsolute = true;
        skipSeparators(path, at, style);
    }
}

// Whether `path` has a root, without splitting its names.
bool hasRoot(std::string_view path, PathStyle style) {
    SplitPath split;
    std::size_t at = 0;
    takeRoot(path, at, split, style);
    return !split.root.empty();
}

SplitPath split(std::string_view path, PathStyle style) {
    SplitPath split;
    std::size_t at = 0;
    takeRoot(path, at, split, style);
    while (at < path.size()) {
        const std::string_view name = nextName(path, at, style);
        if (name.empty() || name == ".") continue;
        if (name == ".." && !split.names.empty() && split.names.back() != "..") split.names.pop_back();
        else if (name != ".." || !split.rootIsAbsolute) split.names.emplace_back(name);
    }
    return split;
}

std::string joined(const SplitPath& path, PathStyle style) {
    std::string text = path.root;
    for (std::size_t k = 0; k < path.names.size(); ++k) {
        if (k > 0) text += separatorOf(style);
        text += path.names[k];
    }
    return text.empty() ? "." : text;
}

// Only the current folder can say which folder this is: "." or a path ending in "..".
bool leftOpen(const SplitPath& path) {
    return path.root.empty() && (path.names.empty() || path.names.back() == "..");
}

}  // namespace

PathStyle systemPathStyle() { return platform::pathSeparator() == '\\' ? PathStyle::windows : PathStyle::posix; }

std::string normalisedPath(std::string_view path, PathStyle style) {
    std::string normal = joined(split(path, style), style);
    // ".." can bring a name that looks like a drive ("x\..\A:.") to the front, which then reads
    // as one; such names are invalid on Windows, and a second pass gives the form that stays
    if (style == PathStyle::windows) normal = joined(split(normal, style), style);
    return normal;
}

std::string normalisedPath(std::string_view path) { return normalisedPath(path, systemPathStyle()); }

std::string pathInFolder(std::string_view folder, std::string_view name) {
    if (folder.empty() || folder == ".") return std::string(name);
    const bool separated = isSeparator(folder.back(), systemPathStyle());
    // at its exact size: a library's run keeps the path of every source it found
    std::string path;
    path.reserve(folder.size() + (separated ? 0 : 1) + name.size());
    path += folder;
    if (!separated) path += platform::pathSeparator();
    return path += name;
}

std::string joinedNormalisedPath(std::string_view folder, std::string_view name, PathStyle style) {
    return normalisedPath(std::string(folder) + separatorOf(style) + std::string(name), style);
}

std::string fullPathOf(std::string_view path, std::string_view currentFolder, PathStyle style) {
    if (hasRoot(path, style)) return normalisedPath(path, style);
    return joinedNormalisedPath(currentFolder, path, style);
}

bool needsCurrentFolder(std::string_view path, PathStyle style) { return leftOpen(split(path, style)); }

std::string comparedPath(std::string_view fullPath, PathStyle style) {
    return style == PathStyle::windows ? foldedCase(fullPath) : std::string(fullPath);
}

bool liesBelow(std::string_view path, std::string_view folder, PathStyle style) {
    if (!path.starts_with(folder)) return false;
    if (path.size() == folder.size()) return true;
    return (!folder.empty() && isSeparator(folder.back(), style)) || isSeparator(path[folder.size()], style);
}

}  // namespace murik
