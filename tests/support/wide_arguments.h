#pragma once
// A Windows test program's arguments as Windows splits a wide command line, so that names
// outside the ANSI code page reach it whole. Programs that use it link shell32.

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace murik::test {

// The arguments of `commandLine`, the program's own name first; none if it cannot be split.
inline std::vector<std::wstring> wideArguments(const wchar_t* commandLine = GetCommandLineW()) {
    int count = 0;
    wchar_t** argv = CommandLineToArgvW(commandLine, &count);
    if (argv == nullptr) return {};
    std::vector<std::wstring> arguments(argv, argv + count);
    LocalFree(argv);
    return arguments;
}

}  // namespace murik::test
