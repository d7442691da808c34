#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/dead_temporaries.h"
#include "platform/files.h"
#include "platform/temporary_names.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

using test::writtenAgo;

// Whatever process wrote it, in this process space or another (a Wine run, another machine):
// a temporary is only told ended by its age, the lock of its folder keeping away those of live runs.
TEST(DeadTemporaries, OnlyPlainTemporariesWrittenAnHourAgoAreRemoved) {
    test::TempFolder folder;
    const std::chrono::seconds hour{kEndedTemporarySeconds};
    const std::string old = platform::temporaryFileName(1234, 3);
    const std::string older = platform::temporaryFileName(platform::processId(), 4);
    const std::string recent = platform::temporaryFileName(1234, 5);
    for (const std::string& name : {old, older, recent, std::string("~murik-x-1.tmp"), platform::temporaryFileName(9, 5) + ".keep"})
        test::writeFile(folder.file(name), "x");
    writtenAgo(folder.file(old), hour);
    writtenAgo(folder.file(older), 30 * hour);
    writtenAgo(folder.file(recent), hour - std::chrono::seconds{60});
    writtenAgo(folder.file("~murik-x-1.tmp"), 30 * hour);
    const std::string named = platform::temporaryFileName(9, 6);
    std::filesystem::create_directory(folder.path() / named);  // new, as a folder's time is not always set
    std::filesystem::create_directories(folder.path() / "sub");
    const std::string below = folder.file("sub") + platform::pathSeparator() + platform::temporaryFileName(9, 9);
    test::writeFile(below, "x");
    writtenAgo(below, 30 * hour);

    EXPECT_EQ(removeDeadTemporaries(folder.file("")), 2u);
    std::vector<std::string> kept{"sub", recent, platform::temporaryFileName(9, 5) + ".keep", named, "~murik-x-1.tmp"};
    std::sort(kept.begin(), kept.end());
    std::string expected;
    for (const std::string& name : kept) expected += (expected.empty() ? "" : " ") + name;
    EXPECT_EQ(folder.listing(), expected) << "a folder of that name, other names and the subfolder's stay";
}

TEST(DeadTemporaries, AFolderThatCannotBeListedHasNoneToRemove) {
    test::TempFolder folder;
    EXPECT_EQ(removeDeadTemporaries(folder.file("missing")), 0u);
}

}  // namespace
}  // namespace murik
