// The table against the system's own: every character of the Basic Multilingual Plane folds as
// the upper-case table that Windows (here Wine) compares file names by.
#include <windows.h>

#include <gtest/gtest.h>

#include "convert/case_folding.h"

namespace murik {
namespace {

using UpcaseCharacter = WCHAR(WINAPI*)(WCHAR);

TEST(CaseFoldingOnWindows, EveryCharacterFoldsAsTheFileSystemsTable) {
    const auto upcase = reinterpret_cast<UpcaseCharacter>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "RtlUpcaseUnicodeChar")));
    ASSERT_NE(upcase, nullptr) << "ntdll.dll has no RtlUpcaseUnicodeChar";
    int differing = 0;
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // halves of a pair, never a character of their own
        const char32_t system = upcase(static_cast<WCHAR>(c));
        if (upperCaseOf(c) != system && ++differing <= 10)
            ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c) << ": the table gives U+"
                          << static_cast<unsigned>(upperCaseOf(c)) << ", the system U+" << static_cast<unsigned>(system);
    }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace murik
