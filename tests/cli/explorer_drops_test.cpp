#include <gtest/gtest.h>

#include "cli/explorer_drops.h"
#include "cli/start.h"
#include "platform/files.h"
#include "tests/convert/system_path.h"

namespace murik::cli {
namespace {

TEST(ExplorerDrops, AFoldersPresetsGoBesideIt) {
    const std::string separator(1, platform::pathSeparator());
    const struct {
        const char* folder;
        std::string presets;
    } cases[] = {
        {R"(C:\Patches\Pads)", R"(C:\Patches\Pads (Murik presets))"},
        {R"(C:\Patches\Pads\)", R"(C:\Patches\Pads (Murik presets))"},
        {"/home/me/Pads//", "/home/me/Pads (Murik presets)"},
        {R"(\\server\share\Pads)", R"(\\server\share\Pads (Murik presets))"},
        {R"(C:\)", R"(C:\Murik presets)"},
        {"C:", "C:" + separator + "Murik presets"},
        {"/", "/Murik presets"},
    };
    for (const auto& c : cases) EXPECT_EQ(presetsFolderBeside(c.folder), c.presets) << c.folder;
}

TEST(ExplorerDrops, DroppedFilesGoIntoOneFolderBesideTheFirst) {
    EXPECT_EQ(presetsFolderForFiles(systemPath(R"(C:\Patches\Warm Pad.repatch)")), systemPath(R"(C:\Patches\Murik presets)"));
    EXPECT_EQ(presetsFolderForFiles("/home/me/Warm Pad.repatch"), "/home/me/Murik presets");
    EXPECT_EQ(presetsFolderForFiles("Warm Pad.repatch"), "Murik presets");
}

TEST(StartedFrom, ExplorerIsAConsoleOfItsOwnThatNothingRedirects) {
    const struct {
        std::size_t processes;
        bool streamsAreConsole;
        bool fromExplorer;
    } cases[] = {
        {1, true, true},     // a double-click, or files dropped on the program
        {0, false, false},   // no console: a script, a test runner, a service
        {2, true, false},    // a Command Prompt's console, shared with it
        {3, true, false},    // a batch file run from a Command Prompt
        {1, false, false},   // a console of its own, but the output goes to a pipe or a file
    };
    for (const auto& c : cases) {
        const Start start = startOf({c.processes, c.streamsAreConsole}, true);
        EXPECT_EQ(start.fromExplorer, c.fromExplorer) << c.processes << " processes, streams " << c.streamsAreConsole;
        EXPECT_TRUE(start.expandWildcards);
    }
    EXPECT_FALSE(startOf({1, true}, false).expandWildcards);
}

}  // namespace
}  // namespace murik::cli
