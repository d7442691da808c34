/*
 * Checks how folder paths are reduced, joined and named. One table gives each spelling its normal
 * form under both path styles, whatever system runs the test. The other normalises a folder in the
 * host's own style and asks for that folder's name, seen from a current folder passed in as text.
 * Between them, plain tests join a file name to a folder and complete a relative path.
 * Expectations built with a separator variable follow the host, while those that pass a PathStyle
 * are fixed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "batch/library_scan.h"
#include "convert/path_normalisation.h"
#include "platform/files.h"

namespace murik {
namespace {

struct Spelling {
    const char* name;
    std::string path;
    std::string posix;    // its normal form on Linux
    std::string windows;  // and on Windows
};

// GoogleTest finds this overload through the type's namespace and prints the row's name on a
// failure instead of the struct's raw bytes.
void PrintTo(const Spelling& c, std::ostream* out) { *out << c.name; }

class PathSpellings : public testing::TestWithParam<Spelling> {};

TEST_P(PathSpellings, NormaliseToWhatTheyName) {
    const Spelling& c = GetParam();
    EXPECT_EQ(normalisedPath(c.path, PathStyle::posix), c.posix);
    EXPECT_EQ(normalisedPath(c.path, PathStyle::windows), c.windows);
    // a normal form stays as it is
    EXPECT_EQ(normalisedPath(c.posix, PathStyle::posix), c.posix);
    EXPECT_EQ(normalisedPath(c.windows, PathStyle::windows), c.windows);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PathSpellings,
    testing::Values(
        Spelling{"Current", ".", ".", "."},
        Spelling{"Parent", "..", "..", ".."},
        Spelling{"DotSlashName", "./x", "x", "x"},
        Spelling{"RepeatedSeparator", "a//b", "a/b", "a\\b"},
        Spelling{"TrailingSeparator", "a/", "a", "a"},
        Spelling{"DotInside", "Pads/.", "Pads", "Pads"},
        Spelling{"DotDotInside", "Pads/../Bass/./x.repatch", "Bass/x.repatch", "Bass\\x.repatch"},
        Spelling{"DotDotBeyondTheStart", "a/../../o2", "../o2", "..\\o2"},
        Spelling{"DotDotsKept", "../../o2/", "../../o2", "..\\..\\o2"},
        Spelling{"EverythingGone", "a/b/../..", ".", "."},
        Spelling{"Root", "/", "/", "\\"},
        Spelling{"RootDotDot", "/../x", "/x", "\\x"},
        Spelling{"RootRepeated", "//x//", "/x", "\\\\x\\"},
        Spelling{"ThreeSeparatorsAreOne", "///x/", "/x", "\\x"},
        Spelling{"DriveWithSlashes", "C:/x/", "C:/x", "C:\\x"},
        Spelling{"DriveRoot", "C:\\", "C:\\", "C:\\"},
        Spelling{"DriveRootDotDot", "C:\\..\\x", "C:\\..\\x", "C:\\x"},
        Spelling{"DriveAlone", "D:", "D:", "D:"},
        Spelling{"DriveRelative", "D:a\\..\\..\\b", "D:a\\..\\..\\b", "D:..\\b"},
        Spelling{"LongForm", "\\\\?\\C:\\x\\.", "\\\\?\\C:\\x\\.", "\\\\?\\C:\\x"},
        Spelling{"LongFormRoot", "\\\\?\\C:\\x\\..", "\\\\?\\C:\\x\\..", "\\\\?\\C:\\"},
        Spelling{"LongFormShare", "\\\\?\\UNC\\srv\\share\\..\\x", "\\\\?\\UNC\\srv\\share\\..\\x",
                 "\\\\?\\UNC\\srv\\share\\x"},
        Spelling{"Share", "//srv/share/a/../..", "/srv", "\\\\srv\\share\\"},
        Spelling{"BackslashIsANameOnLinux", "a\\.\\b", "a\\.\\b", "a\\b"},
        Spelling{"NamesKeepTheirCase", "Pads/./BASS", "Pads/BASS", "Pads\\BASS"},
        Spelling{"DotsInNamesStay", "a/.../..b/b..", "a/.../..b/b..", "a\\...\\..b\\b.."}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(PathInFolder, AddsOneSeparatorAndNoneAfterTheCurrentFolder) {
    const std::string sep(1, platform::pathSeparator());
    EXPECT_EQ(pathInFolder(".", "x.fxp"), "x.fxp");
    // An empty folder means the current one, just as "." does; a separator put in front of the
    // name here would point at the root instead.
    EXPECT_EQ(pathInFolder("", "x.fxp"), "x.fxp");
    EXPECT_EQ(pathInFolder("o2", "x.fxp"), "o2" + sep + "x.fxp");
    EXPECT_EQ(pathInFolder("o2" + sep, "x.fxp"), "o2" + sep + "x.fxp");
}

TEST(FullPath, TakesARelativePathFromTheCurrentFolder) {
    EXPECT_EQ(fullPathOf("../o2", "/w/lib", PathStyle::posix), "/w/o2");
    EXPECT_EQ(fullPathOf("/abs/./x", "/w", PathStyle::posix), "/abs/x");
    EXPECT_EQ(fullPathOf("..\\o2", "C:\\w\\lib", PathStyle::windows), "C:\\w\\o2");
    // A path with its own drive and root ignores the current folder, even one on another drive.
    EXPECT_EQ(fullPathOf("D:\\x", "C:\\w", PathStyle::windows), "D:\\x");
}

struct FolderName {
    const char* name;
    std::string folder;
    std::string current;  // the current folder when asked
    std::string own;
};

void PrintTo(const FolderName& c, std::ostream* out) { *out << c.name; }

class OwnFolderNames : public testing::TestWithParam<FolderName> {};

TEST_P(OwnFolderNames, AreTheRealFoldersNames) {
    const FolderName& c = GetParam();
    // The folder is normalised first, so "Pads/.." arrives as "." and takes the current folder's
    // name, Pads, not the name typed. Four steps up from /work/lib/Pads end at the root, which
    // gives an empty name.
    EXPECT_EQ(ownFolderName(normalisedPath(c.folder), c.current), c.own);
}

// Must stay above kLibPads, which is built from it: objects at namespace scope are initialised in
// the order they are defined.
const std::string kSep(1, platform::pathSeparator());
const std::string kLibPads = kSep + "work" + kSep + "lib" + kSep + "Pads";

INSTANTIATE_TEST_SUITE_P(
    Folders, OwnFolderNames,
    testing::Values(FolderName{"CurrentIsItsName", ".", kLibPads, "Pads"},
                    FolderName{"ParentIsItsName", "..", kLibPads, "lib"},
                    FolderName{"DottedInside", "Pads/.", kLibPads, "Pads"},
                    FolderName{"BackUpInside", "Pads/..", kLibPads, "Pads"},
                    FolderName{"TwoUp", "../..", kLibPads, "work"},
                    FolderName{"Plain", "Bass", kLibPads, "Bass"},
                    FolderName{"TheRootHasNone", "../../../..", kLibPads, ""},
                    FolderName{"NeverAStepUp", "a\\..", kLibPads, platform::pathSeparator() == '/' ? "a\\.." : "Pads"},
                    FolderName{"NeverADotBeforeAColon", ".:", kLibPads, ".:"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace murik
