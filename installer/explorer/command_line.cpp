#include "installer/explorer/command_line.h"

namespace murik::explorer {
namespace {

// Backslashes before the closing quote would escape it: a drive's root "C:\" is written "C:\\".
std::wstring quoted(const std::wstring& path) {
    std::wstring trailing;
    for (auto c = path.rbegin(); c != path.rend() && *c == L'\\'; ++c) trailing += L'\\';
    return L"\"" + path + trailing + L"\"";
}

}  // namespace

std::wstring dropCommandLine(const std::wstring& program, const std::vector<std::wstring>& items) {
    std::wstring line = quoted(program);
    for (const std::wstring& item : items) line += L" " + quoted(item);
    return line;
}

}  // namespace murik::explorer
