/*
 * Checks that leftover temporary files are recognised by name and deleted once the process whose
 * id they carry has ended. One part is pure text: an id is read out of a name, and names from the
 * writer must read back the same. The other runs the removal on real folders, then compares the
 * returned count and what is still listed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>

#include "batch/dead_temporaries.h"
#include "convert/preset_file.h"
#include "platform/files.h"
#include "platform/processes.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

// No system gives a process this id: above the highest that Linux hands out (2^22), and far
// beyond those Windows reaches.
constexpr std::uint32_t kNoProcess = 2147483644;

TEST(DeadTemporaries, TheOwnerIsReadFromTheNameOfATemporaryOnly) {
    // The second row holds the largest 32-bit id and the largest 64-bit number after it, and is
    // still accepted; the row below is one past the id's limit.
    const struct {
        const char* name;
        std::optional<std::uint32_t> owner;
    } cases[] = {
        {"~murik-1234-0.tmp", 1234},
        {"~murik-4294967295-18446744073709551615.tmp", 4294967295u},
        {"~murik-4294967296-1.tmp", std::nullopt},  // no process id has 33 bits
        {"~murik-12-.tmp", std::nullopt},
        {"~murik--3.tmp", std::nullopt},
        {"~murik-+12-3.tmp", std::nullopt},
        {"~murik-12-3x.tmp", std::nullopt},
        {"~murik-12.tmp", std::nullopt},
        {"~murik-12-3.tmp.fxp", std::nullopt},
        {"~MURIK-12-3.tmp", std::nullopt},
        {"murik-12-3.tmp", std::nullopt},
        {"Warm Pad.fxp", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(temporaryOwner(c.name), c.owner) << c.name;
    EXPECT_EQ(temporaryOwner(temporaryFileName(77, 5)), 77u) << "the names the writer gives";
}

TEST(DeadTemporaries, OnlyThoseOfProcessesThatEndedAreRemoved) {
    // The count and the listing below mean nothing without one ended and one live process, so the
    // test stops here if either is missing.
    ASSERT_TRUE(platform::processHasEnded(kNoProcess));
    ASSERT_FALSE(platform::processHasEnded(platform::processId()));
    test::TempFolder folder;
    const std::string dead = temporaryFileName(kNoProcess, 3);
    const std::string running = temporaryFileName(platform::processId(), 999999);
    for (const std::string& name : {dead, temporaryFileName(kNoProcess, 4), running, std::string("~murik-x-1.tmp"),
                                    temporaryFileName(kNoProcess, 5) + ".keep"})
        test::writeFile(folder.file(name), "x");
    // A folder with a matching name, and a matching file one level down, must both survive.
    std::filesystem::create_directory(folder.path() / temporaryFileName(kNoProcess, 6));
    std::filesystem::create_directories(folder.path() / "sub");
    test::writeFile(folder.file("sub") + platform::pathSeparator() + temporaryFileName(kNoProcess, 7), "x");

    EXPECT_EQ(removeDeadTemporaries(folder.file("")), 2u);
    std::vector<std::string> kept{"sub", running, temporaryFileName(kNoProcess, 5) + ".keep",
                                  temporaryFileName(kNoProcess, 6), "~murik-x-1.tmp"};
    // The live process's id differs from run to run, and so does its name's place in the listing.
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
