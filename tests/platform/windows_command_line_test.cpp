#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/windows_command_line.h"

namespace murik::platform {
namespace {

using Words = std::vector<std::string>;

struct Case {
    const char* line;
    Words words;
};

const Case kCases[] = {
    {R"(murik-convert)", {"murik-convert"}},
    {R"("C:\Program Files\Murik\murik-convert.exe" a.repatch)", {R"(C:\Program Files\Murik\murik-convert.exe)", "a.repatch"}},
    {"m  a\t b ", {"m", "a", "b"}},
    {R"(m "Warm Pad.repatch" "")", {"m", "Warm Pad.repatch", ""}},
    {R"(m C:\Pads\ a\\b)", {"m", R"(C:\Pads\)", R"(a\\b)"}},
    {R"(m "C:\My Pads"\sub)", {"m", R"(C:\My Pads\sub)"}},
    // even backslashes before a quote are halved, as the C run-time does
    {R"(m "C:\Presets\\" x)", {"m", R"(C:\Presets\)", "x"}},
    // a lone backslash before a closing quote is the folder's own, not a quote inside the text
    {R"(m "C:\Presets\")", {"m", R"(C:\Presets\)"}},
    {R"(m --out "C:\New Presets\" "C:\My Pads\" --recursive)",
     {"m", "--out", R"(C:\New Presets\)", R"(C:\My Pads\)", "--recursive"}},
    {R"(m \\server\share\"x y")", {"m", R"(\\server\share\x y)"}},
    {"m Caf\xC3\xA9 \"\xD0\x9F\xD0\xB0\xD0\xB4 1\"", {"m", "Caf\xC3\xA9", "\xD0\x9F\xD0\xB0\xD0\xB4 1"}},
    {R"(m "open)", {"m", "open"}},
};

TEST(WindowsCommandLine, SplitsAsUsersMeanIt) {
    for (const Case& c : kCases) EXPECT_EQ(splitWindowsCommandLine(c.line), c.words) << c.line;
}

TEST(WindowsCommandLine, AnEmptyLineHasNoArguments) { EXPECT_TRUE(splitWindowsCommandLine("").empty()); }

}  // namespace
}  // namespace murik::platform
