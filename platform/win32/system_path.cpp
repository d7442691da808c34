#include "platform/win32/system_path.h"

#include <vector>

#include "platform/win32/wide_text.h"

namespace murik::platform {
namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool startsWithDrive(std::wstring_view path) {
    return path.size() >= 2 && path[1] == L':' && ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z'));
}

// What Windows itself calls a path's full form, for the parts only it knows: the current
// folder, or the current folder on another drive ("D:" alone).
std::wstring fullPathOf(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    // Success returns the length without the terminator, so below needed; a failed call leaves an
    // empty text.
    full.resize(length < needed ? length : 0);
    return full;
}

std::wstring currentFolder() {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(needed, L'\0');
    const DWORD length = GetCurrentDirectoryW(needed, folder.data());
    folder.resize(length < needed ? length : 0);
    // The prefix goes so that rootLength finds the drive or share in what is left.
    if (folder.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + folder.substr(8);
    if (folder.starts_with(L"\\\\?\\")) return folder.substr(4);
    return folder;
}

// Where the names start: after "X:" or after "\\server\share".
std::size_t rootLength(std::wstring_view path) {
    if (startsWithDrive(path)) return 2;
    if (path.size() < 2 || !isSeparator(path[0]) || !isSeparator(path[1])) return 0;
    std::size_t at = 2;
    // The first round also steps over the separator after the server, the second stops where the
    // share ends: "\\server\share\a" gives 14.
    for (int part = 0; part < 2; ++part) {
        while (at < path.size() && !isSeparator(path[at])) ++at;
        if (part == 0 && at < path.size()) ++at;
    }
    return at;
}

std::wstring absoluteOf(const std::wstring& path) {
    if (startsWithDrive(path)) {
        if (path.size() > 2 && isSeparator(path[2])) return path;
        return fullPathOf(path.substr(0, 2)) + L"\\" + path.substr(2);  // "D:name": on D's current folder
    }
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) return path;
    const std::wstring current = currentFolder();
    // A path from the root keeps only the current drive or share: "\a" in "C:\work" becomes
    // "C:\a".
    if (!path.empty() && isSeparator(path[0])) return current.substr(0, rootLength(current)) + path;
    return current + L"\\" + path;
}

std::vector<std::wstring> resolvedNames(std::wstring_view names) {
    std::vector<std::wstring> kept;
    std::size_t at = 0;
    while (at <= names.size()) {
        std::size_t end = at;
        while (end < names.size() && !isSeparator(names[end])) ++end;
        const std::wstring_view name = names.substr(at, end - at);
        if (name == L"..") {
            // At the root there is nothing left to drop, so "..\..\a" cannot climb above it.
            if (!kept.empty()) kept.pop_back();
        } else if (!name.empty() && name != L".") {
            kept.emplace_back(name);
        }
        at = end + 1;
    }
    return kept;
}

}  // namespace

Result<std::wstring> systemPathOf(std::string_view path) {
    const std::optional<std::wstring> wide = wideOf(path);
    if (!wide) return Problem{"the path is not valid UTF-8"};
    if (wide->find(L'\0') != std::wstring::npos) return Problem{"the path holds a zero character"};
    if (wide->starts_with(L"\\\\?\\") || wide->starts_with(L"\\\\.\\")) return *wide;

    const std::wstring absolute = absoluteOf(*wide);
    const std::size_t root = rootLength(absolute);
    std::wstring system = startsWithDrive(absolute) ? L"\\\\?\\" + absolute.substr(0, root)
                                                    : L"\\\\?\\UNC\\" + absolute.substr(2, root - 2);
    for (wchar_t& c : system)
        if (c == L'/') c = L'\\';
    const std::vector<std::wstring> names = resolvedNames(std::wstring_view(absolute).substr(root));
    for (const std::wstring& name : names) system += L"\\" + name;
    if (names.empty()) system += L"\\";
    return system;
}

}  // namespace murik::platform
