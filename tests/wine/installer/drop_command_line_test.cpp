// The command line that Explorer's verb gives murik-convert.exe reads back, with
// CommandLineToArgvW as the program reads it, as the very items selected.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/explorer/command_line.h"
#include "tests/support/wide_arguments.h"

namespace {

// Builds a command line with dropCommandLine, splits it again through readBack and compares the
// result with the program's path followed by the items, once for each DropCase.
std::vector<std::wstring> readBack(const std::wstring& commandLine) {
    return murik::test::wideArguments(commandLine.c_str());
}

struct DropCase {
    const char* what;
    std::vector<std::wstring> items;
};

class DropCommandLine : public testing::TestWithParam<DropCase> {};

TEST_P(DropCommandLine, ReadsBackAsTheItems) {
    const std::wstring program = L"C:\\Program Files\\Murik RE Converter\\murik-convert.exe";
    // The program's path is read back as the first argument, so two items make three strings.
    std::vector<std::wstring> expected{program};
    expected.insert(expected.end(), GetParam().items.begin(), GetParam().items.end());
    EXPECT_EQ(readBack(murik::explorer::dropCommandLine(program, GetParam().items)), expected) << GetParam().what;
}

// A backslash before a quote escapes it: "C:\My Patches\" in plain quotes would swallow its
// closing quote, so that last backslash must be doubled. With no items, the program's path alone
// must come back.
INSTANTIATE_TEST_SUITE_P(
    Items, DropCommandLine,
    testing::Values(DropCase{"one patch", {L"C:\\Patches\\Warm Pad.repatch"}},
                    DropCase{"a drive's root", {L"D:\\", L"E:\\Patches"}},
                    DropCase{"a folder with a backslash after it", {L"C:\\My Patches\\"}},
                    DropCase{"Cyrillic names", {L"C:\\Мои патчи\\Патч 1.repatch", L"C:\\Мои патчи\\Патч 2.repatch"}},
                    DropCase{"a network share", {L"\\\\server\\share\\Pads"}},
                    DropCase{"no items", {}}),
    [](const testing::TestParamInfo<DropCase>& row) { return std::to_string(row.index); });

}  // namespace
