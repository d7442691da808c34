/*
 * Builds a small tree of patches and other files in a temporary folder and checks what the search
 * for sources returns for it. The cases cover the order of the results, the subfolder each one is
 * to be mirrored into, and entries that are kept although they are no readable patch. Results are
 * checked by position, so the order of the list is part of what is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/source_discovery.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace murik::cli {
namespace {

namespace fs = std::filesystem;

// ctest runs every case as a process of its own, several at once: each gets a folder of its own.
class SourceDiscovery : public ::testing::Test {
protected:
    // "b" is made before "a", so the sorted result cannot simply be the order of creation. Each
    // stream is a temporary that closes at the end of its statement, before any search begins.
    void SetUp() override {
        for (const char* file : {"b.repatch", "a.repatch", "notes.txt", "sub/c.repatch", "sub/deeper/d.repatch"}) {
            fs::create_directories((root_ / file).parent_path());
            std::ofstream(root_ / file) << "x";
        }
    }

    // The slashes in `name` stay as they are, so paths put together by the search are compared as
    // fs::path, which on Windows treats both separators alike. Paths given directly are compared
    // as plain strings.
    std::string at(const char* name) const { return (root_ / name).string(); }

    // Must stay declared before `root_`, which is initialized from it.
    test::TempFolder scratch_;
    const fs::path root_ = scratch_.path();
};

TEST_F(SourceDiscovery, AFolderGivesItsPatchesSortedByName) {
    const std::vector<LibrarySource> found = findSources({root_.string()}, false);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(fs::path(found[0].path), fs::path(at("a.repatch")));
    EXPECT_EQ(fs::path(found[1].path), fs::path(at("b.repatch")));
    EXPECT_EQ(found[0].relativeFolder, "");
}

TEST_F(SourceDiscovery, TheExtensionIsFoundInAnyCase) {
    const fs::path folder = root_ / "cases";
    fs::create_directories(folder);
    // The last name has the extension only in its middle and must be left out. Plain byte order
    // would put "lower" last, since capitals come first in ASCII.
    for (const char* file : {"UPPER CASE.REPATCH", "Mixed.RePatch", "lower.repatch", "other.REPATCH.txt"})
        std::ofstream(folder / file) << "x";
    const std::vector<LibrarySource> found = findSources({folder.string()}, false);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(fs::path(found[0].path).filename(), "lower.repatch");  // in natural order, whatever the case
    EXPECT_EQ(fs::path(found[1].path).filename(), "Mixed.RePatch");
    EXPECT_EQ(fs::path(found[2].path).filename(), "UPPER CASE.REPATCH");
}

// The folder's own two patches take places 0 and 1, ahead of those in its subfolders.
TEST_F(SourceDiscovery, RecursionMirrorsSubfolders) {
    const std::vector<LibrarySource> found = findSources({root_.string()}, true);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(fs::path(found[2].path), fs::path(at("sub/c.repatch")));
    EXPECT_EQ(found[2].relativeFolder, "sub");
    EXPECT_EQ(fs::path(found[3].path), fs::path(at("sub/deeper/d.repatch")));
    EXPECT_EQ(found[3].relativeFolder, std::string("sub") + platform::pathSeparator() + "deeper");
}

// With two folders given, each one's name leads its relative folders. "sub/deeper" is reached
// twice, through "sub" and by itself, so d.repatch is listed twice, under "sub" + "deeper" and
// under "deeper".
TEST_F(SourceDiscovery, SeveralFoldersGoEachIntoASubfolderNamedAfterIt) {
    const std::vector<LibrarySource> found = findSources({at("sub"), at("b.repatch"), at("sub/deeper")}, true);
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].relativeFolder, "sub");
    EXPECT_EQ(found[1].relativeFolder, std::string("sub") + platform::pathSeparator() + "deeper");
    EXPECT_EQ(found[2].path, at("b.repatch"));
    EXPECT_EQ(found[2].relativeFolder, "") << "a file given goes into the output folder itself";
    EXPECT_EQ(fs::path(found[3].path), fs::path(at("sub/deeper/d.repatch")));
    EXPECT_EQ(found[3].relativeFolder, "deeper");
}

// Only folders count towards "several": with one folder and one file, c.repatch gets no "sub" in
// front.
TEST_F(SourceDiscovery, ALoneFolderBesideFilesStillGoesStraightIn) {
    const std::vector<LibrarySource> found = findSources({at("notes.txt"), at("sub")}, true);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[1].relativeFolder, "");
    EXPECT_EQ(found[2].relativeFolder, "deeper");
}

// The link leads back to the root, so following it would go round in a circle. It comes back as a
// fifth entry, marked as skipped and not as failed.
TEST_F(SourceDiscovery, RecursionDoesNotFollowALinkedFolderButListsItAsSkipped) {
    std::error_code error;
    fs::create_directory_symlink(root_, root_ / "sub" / "up", error);
    if (error) GTEST_SKIP() << "this system makes no folder links here: " << error.message();
    const std::vector<LibrarySource> found = findSources({root_.string()}, true);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(fs::path(found[4].path), fs::path(at("sub/up")));
    EXPECT_EQ(found[4].skipped, "a linked folder is not entered");
    EXPECT_FALSE(found[4].failure);
}

// Paths given as files keep the order of the command line and are checked neither for extension
// nor for existence.
TEST_F(SourceDiscovery, FilesAreTakenAsGivenAndMissingOnesKept) {
    const std::vector<LibrarySource> found = findSources({at("notes.txt"), at("missing.repatch"), at("b.repatch")}, false);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].path, at("notes.txt"));
    EXPECT_EQ(found[1].path, at("missing.repatch"));
    EXPECT_EQ(found[2].path, at("b.repatch"));
}

TEST_F(SourceDiscovery, NamesOutsideAsciiComeBackAsUtf8ThatOpens) {
    const std::string folder = platform::fromPath(root_) + platform::pathSeparator() + "Тёплые";
    fs::create_directories(platform::toPath(folder));
    const std::string patch = folder + platform::pathSeparator() + "Café 🎹.repatch";
    std::ofstream(platform::toPath(patch)) << "x";
    // The root goes in through fromPath, as string() would use the ANSI code page on Windows.
    const std::vector<LibrarySource> found = findSources({platform::fromPath(root_)}, true);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[4].path, patch);
    EXPECT_EQ(found[4].relativeFolder, "Тёплые");
    EXPECT_TRUE(platform::ReadFile(found[4].path).isOpen());
}

}  // namespace
}  // namespace murik::cli
