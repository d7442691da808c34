// The open dialog and the folder browser as Windows is asked to show them, and the open
// dialog's result forms read back as paths. The real dialogs run in win32_dialogs_test.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/file_dialogs.h"

namespace murik::platform {
namespace {

using namespace std::string_view_literals;

TEST(Win32OpenDialog, IsAskedForSeveralFilesOfThePatternInAFolderThatExists) {
    const OpenDialog dialog({"Select Files", "*.repatch", "D:\\Banks"});
    const OPENFILENAMEW& asked = dialog.arguments();
    EXPECT_EQ(asked.Flags, 0x00080A00u);
    EXPECT_EQ(asked.Flags, static_cast<DWORD>(OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT));
    EXPECT_EQ(asked.hwndOwner, nullptr);
    // The pattern serves as both label and filter: 9 characters and a NUL, twice, make 20, so
    // index 20 is the extra NUL.
    EXPECT_EQ(std::wstring_view(asked.lpstrFilter, 20), L"*.repatch\0*.repatch\0"sv);
    EXPECT_EQ(asked.lpstrFilter[20], L'\0');  // the list's end
    EXPECT_EQ(std::wstring_view(asked.lpstrDefExt), L"repatch");
    EXPECT_EQ(std::wstring_view(asked.lpstrInitialDir), L"D:\\Banks");
    EXPECT_EQ(std::wstring_view(asked.lpstrTitle), L"Select Files");
    EXPECT_EQ(asked.nMaxFile, 257u * 260u);  // the folder and 256 full paths
    // Windows reads this buffer as the initial file name, so it must start with a NUL for none to
    // be offered.
    EXPECT_EQ(asked.lpstrFile[0], L'\0');
}

TEST(Win32FolderBrowser, IsAskedForAFileSystemFolderPreselectingTheStart) {
    const FolderBrowser browser({"Select Folder", "D:\\Presets"});
    const BROWSEINFOW& asked = browser.arguments();
    EXPECT_EQ(asked.ulFlags, 0x49u);
    EXPECT_EQ(asked.ulFlags, static_cast<UINT>(BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE));
    EXPECT_EQ(asked.hwndOwner, nullptr);
    EXPECT_EQ(asked.pidlRoot, nullptr);
    EXPECT_EQ(std::wstring_view(asked.lpszTitle), L"Select Folder");
    EXPECT_EQ(std::wstring_view(asked.pszDisplayName), L"D:\\Presets");
    // Windows hands lParam to the callback as its data, which is how the callback can reach the
    // start folder to preselect it.
    EXPECT_EQ(asked.lParam, reinterpret_cast<LPARAM>(asked.pszDisplayName));
    EXPECT_EQ(asked.lpfn, &browseCallback);
}

struct ResultCase {
    const char* what;
    std::wstring_view text;  // the dialog's result up to and including its final NULs
    std::size_t fileOffset;
    std::vector<std::string> paths;
};

// GoogleTest finds this through the argument's namespace and prints a row by its label instead of
// its contents.
void PrintTo(const ResultCase& row, std::ostream* out) { *out << row.what; }

class Win32OpenDialogResult : public testing::TestWithParam<ResultCase> {};

TEST_P(Win32OpenDialogResult, ReadsAsThePathsChosen) {
    EXPECT_EQ(chosenPaths(GetParam().text, GetParam().fileOffset), GetParam().paths);
}

// The sv suffix keeps the embedded NULs, which a plain literal would end at. The drive root
// already ends in a backslash and still gets the joining one, so its paths hold two.
INSTANTIATE_TEST_SUITE_P(
    Forms, Win32OpenDialogResult,
    testing::Values(
        ResultCase{"one file", L"C:\\Patches\\Bass.repatch\0"sv, 11, {"C:\\Patches\\Bass.repatch"}},
        ResultCase{"several files", L"C:\\Patches\0A.repatch\0B.repatch\0\0"sv, 11,
                   {"C:\\Patches\\A.repatch", "C:\\Patches\\B.repatch"}},
        ResultCase{"a drive root", L"C:\\\0A.repatch\0B.repatch\0\0"sv, 4, {"C:\\\\A.repatch", "C:\\\\B.repatch"}},
        ResultCase{"no names", L"C:\\Other\0\0"sv, 9, {}},
        ResultCase{"outside the code page", L"C:\\Тёплые\0Бас.repatch\0Пэд 🎹.repatch\0\0"sv, 10,
                   {"C:\\Тёплые\\Бас.repatch", "C:\\Тёплые\\Пэд 🎹.repatch"}}));

}  // namespace
}  // namespace murik::platform
