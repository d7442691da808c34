/*
 * Exercises wildcard matching at two levels: wildcardMatches and hasWildcard on plain strings,
 * then expandWildcard on real folders. The fixture builds a small tree in a temporary folder
 * before its tests, and folder() turns that tree into the text a user would put before a pattern.
 * Expansion results are compared as whole vectors, so order, spelling and the folder prefix count
 * as much as which files are found.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <thread>

#include "cli/wildcards.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace murik::cli {
namespace {

namespace fs = std::filesystem;

TEST(Wildcards, MatchAsWindowsNamesDo) {
    const struct {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.repatch", "Warm Pad.repatch", true},
        {"*.repatch", "Warm Pad.REPATCH", true},
        {"*.REPATCH", "warm.RePatch", true},
        {"*.repatch", "Warm Pad.repatch.txt", false},
        {"*.repatch", ".repatch", true},
        {"W*", "Warm Pad.repatch", true},
        {"w*", "Warm Pad.repatch", true},
        {"W*", "Bass.repatch", false},
        {"*", "", true},
        {"", "", true},
        {"", "a", false},
        {"?", "a", true},
        {"?", "", false},
        {"?", "\xC3\xA9", true},  // one character, two bytes
        {"Caf?.repatch", "Caf\xC3\xA9.repatch", true},
        {"Caf??.repatch", "Caf\xC3\xA9.repatch", false},
        {"*Pad*", "Warm Pad 2.repatch", true},
        {"**a", "bba", true},
        {"a*b*c", "aXbYc", true},
        {"a*b*c", "aXcYb", false},
        {"\xC3\xA9*", "\xC3\xA9t\xC3\xA9", true},
        {"*?", "", false},
        {"?*", "a", true},
        {"*.repatch", ".repatch.repatch", true},
        {"*a*a*b", "aaaaaaaaaaaaaaaaaaaa", false},
        {"*a*a*b", "aaaaaaaaaaaaaaaaaaab", true},
        {"*ab*ab", "abxabyab", true},
        {"a*", "b", false},
        {"*\xC3\xA9", "caf\xC3\xA9", true},
        {"*?\xC3\xA9", "\xC3\xA9\xC3\xA9", true},
        {"*b", "a\xC3\xA9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wildcardMatches(c.pattern, c.name), c.matches) << c.pattern << " against " << c.name;
}

// Backtracking star by star would take longer than the universe lasts here; the guard only
// catches a matcher that never ends.
TEST(Wildcards, ManyStarsAgainstALongNameAnswerAtOnce) {
    const std::string stars = "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b";
    const std::string name(5000, 'a');
    // The detached thread may outlive the test when the wait runs out, so it shares ownership of
    // the promise and holds its own copies of both strings. A future from std::async would instead
    // block in its destructor until the matcher ended.
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> answered = answer->get_future();
    std::thread([answer, stars, name] { answer->set_value(wildcardMatches(stars, name)); }).detach();
    // Has to stop the test on a timeout, because get() below would wait without limit.
    ASSERT_EQ(answered.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    EXPECT_FALSE(answered.get());
    EXPECT_TRUE(wildcardMatches(stars, name + "b"));
}

TEST(Wildcards, OnlyStarsAndQuestionMarksAreWildcards) {
    // The pattern text is Pads\*, with a single backslash: a backslash before a star separates
    // folders and does not escape the star.
    EXPECT_TRUE(hasWildcard("Pads\\*"));
    EXPECT_TRUE(hasWildcard("Pad?.repatch"));
    // Brackets form sets in many shells, but here they are ordinary characters of a folder name.
    EXPECT_FALSE(hasWildcard("C:\\Pads [old]\\a.repatch"));
}

class WildcardExpansion : public ::testing::Test {
protected:
    void SetUp() override {
        // Two of these files are patches directly in Pads. The others test the limits: another
        // extension, a patch extension that is not the last one, and a patch one folder further
        // down.
        for (const char* file : {"Pads/b.repatch", "Pads/A.REPATCH", "Pads/notes.txt", "Pads/c.repatch.bak",
                                 "Pads/sub/d.repatch"}) {
            fs::create_directories((root_ / file).parent_path());
            std::ofstream(root_ / file) << "x";
        }
        // A folder whose name fits "*.repatch", so a match by name alone would wrongly list it.
        fs::create_directories(root_ / "Pads" / "folder.repatch");
    }

    std::string folder() const { return platform::fromPath(root_ / "Pads") + platform::pathSeparator(); }

    test::TempFolder scratch_;
    // Refers to what scratch_ hands out, so scratch_ must stay declared first: members are
    // initialised in order of declaration.
    const fs::path& root_ = scratch_.path();
};

TEST_F(WildcardExpansion, GivesThePatchFilesItMatchesSortedWithTheFolderAsWritten) {
    const std::string pads = folder();
    EXPECT_EQ(expandWildcard(pads + "*"), (std::vector<std::string>{pads + "A.REPATCH", pads + "b.repatch"}));
    EXPECT_EQ(expandWildcard(pads + "*.repatch"), (std::vector<std::string>{pads + "A.REPATCH", pads + "b.repatch"}));
    EXPECT_EQ(expandWildcard(pads + "b*"), std::vector<std::string>{pads + "b.repatch"});
    // notes.txt fits this pattern, yet the result is empty: the patch extension is required on top
    // of the match.
    EXPECT_EQ(expandWildcard(pads + "*.txt"), std::vector<std::string>{});
    EXPECT_EQ(expandWildcard(pads + "nothing*"), std::vector<std::string>{});
}

// A link to a folder named as a patch is no patch: the scan would never enter it either.
TEST_F(WildcardExpansion, NeverYieldsALinkedFolder) {
    try {
        // The link's name passes both the pattern and the extension, so what it points to is the
        // one reason to leave it out.
        fs::create_directory_symlink(root_ / "Pads" / "sub", root_ / "Pads" / "L.repatch");
    } catch (const fs::filesystem_error& error) {
        GTEST_SKIP() << "this system makes no links here (Wine): " << error.what();
    }
    const std::string pads = folder();
    EXPECT_EQ(expandWildcard(pads + "*.repatch"), (std::vector<std::string>{pads + "A.REPATCH", pads + "b.repatch"}));
    EXPECT_EQ(expandWildcard(pads + "L*"), std::vector<std::string>{});
}

TEST_F(WildcardExpansion, AWildcardInAFolderNameMatchesNothing) {
    // "P*" would fit Pads, which holds two patches, so expanding folder names would show up as a
    // result that is not empty.
    EXPECT_EQ(expandWildcard(platform::fromPath(root_) + platform::pathSeparator() + "P*" + platform::pathSeparator() + "*"),
              std::vector<std::string>{});
}

TEST_F(WildcardExpansion, APatternWithoutAFolderListsTheCurrentOne) {
    const fs::path before = fs::current_path();
    fs::current_path(root_ / "Pads");
    const std::vector<std::string> found = expandWildcard("*.Repatch");
    // The current folder belongs to the whole process, so it is put back before anything is
    // checked; Windows also refuses to remove a folder that is some process's current one.
    fs::current_path(before);
    EXPECT_EQ(found, (std::vector<std::string>{"A.REPATCH", "b.repatch"}));
}

}  // namespace
}  // namespace murik::cli
