/*
 * Runs scanFolder over small trees made on disk and checks the sources it lists, their order, the
 * running tally and the ways a scan can be cut short or meet trouble. The LibraryScan fixture
 * builds one tree anew for each of its tests, and scanned() flattens a scan into strings, so that
 * a whole listing compares at once. The order test builds a library of its own, as its names have
 * to differ by number, case and accent. The treeFolders cases at the end touch no disk: they
 * compare the names given to several folders, by position, with a table.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/library_scan.h"
#include "platform/files.h"
#include "tests/support/system_path.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

namespace fs = std::filesystem;

// A string rather than a char, because "top" + kSep has to join text; adding a char to a literal
// would move a pointer instead.
const std::string kSep(1, platform::pathSeparator());

// A library of three levels, with a file that is no patch at each of the first two.
class LibraryScan : public ::testing::Test {
protected:
    void SetUp() override {
        // Given out of name order and with one extension in capitals, so that the listing has to
        // be sorted and the extension matched whatever its case.
        for (const char* file : {"b.repatch", "A.REPATCH", "notes.txt", "Pads/z.repatch", "Pads/art.png",
                                 "Pads/Warm/w.repatch", "Bass/c.repatch", "Bass/a.repatch"}) {
            // Makes the missing levels at once and does nothing for a folder already there, so the
            // files may come in any order.
            fs::create_directories((scratch_.path() / file).parent_path());
            test::writeFile(at(file), "x");
        }
    }

    // Tests write '/' between levels and get the system's separator, so the result compares byte
    // for byte with a path from scanFolder.
    std::string at(std::string_view relative) const {
        std::string path = platform::fromPath(scratch_.path());
        // The library itself comes back without a separator added; scanned() counts on this when
        // it cuts off size() + 1 characters.
        if (relative.empty()) return path;
        path += kSep;
        for (const char c : relative) path += c == '/' ? platform::pathSeparator() : c;
        return path;
    }

    // Each source as "relative folder|path below the library".
    std::vector<std::string> scanned(bool recursive, ScanTally* tally = nullptr) const {
        std::vector<LibrarySource> found;
        ScanTally own;
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand
        // in a function that returns one.
        EXPECT_TRUE(scanFolder(at(""), "top", recursive, found, tally != nullptr ? *tally : own));
        std::vector<std::string> shown;
        for (const LibrarySource& source : found)
            shown.push_back(source.relativeFolder.str() + "|" + source.path.substr(at("").size() + 1));
        return shown;
    }

    test::TempFolder scratch_;
};

TEST_F(LibraryScan, FilesComeFirstByNameThenEachSubfolderByName) {
    // Depth first: Pads lists its own z.repatch before it goes down into Warm. The relative folder
    // starts with the "top" handed to the scan, while the path part does not.
    EXPECT_EQ(scanned(true), (std::vector<std::string>{
                                 "top|A.REPATCH", "top|b.repatch", "top" + kSep + "Bass|Bass" + kSep + "a.repatch",
                                 "top" + kSep + "Bass|Bass" + kSep + "c.repatch", "top" + kSep + "Pads|Pads" + kSep + "z.repatch",
                                 "top" + kSep + "Pads" + kSep + "Warm|Pads" + kSep + "Warm" + kSep + "w.repatch"}));
}

// Patches and subfolders by value of their numbers, ignoring case and accents.
TEST(LibraryScanOrder, FilesAndFoldersComeInNaturalOrder) {
    test::TempFolder library;
    // Plain byte order would put "Pad 10" before "Pad 2", "alpha" after "Zither", and the accented
    // name last of all.
    for (const char* name : {"Pad 10", "Pad 2", "Zither", "alpha", "pad 3", "\xC3\x89lan"})
        test::writeFile(library.file(std::string(name) + ".repatch"), "x");
    for (const char* folder : {"Bank 10", "bank 9", "\xC3\xA9t\xC3\xA9", "Zoo"}) {
        fs::create_directory(platform::toPath(library.file(folder)));
        test::writeFile(library.file(folder) + kSep + "p.repatch", "x");
    }
    std::vector<LibrarySource> found;
    ScanTally tally;
    ASSERT_TRUE(scanFolder(platform::fromPath(library.path()), "", true, found, tally));
    std::vector<std::string> names;
    for (const LibrarySource& source : found)
        names.push_back(source.path.substr(platform::fromPath(library.path()).size() + 1));
    EXPECT_EQ(names, (std::vector<std::string>{"alpha.repatch", "\xC3\x89lan.repatch", "Pad 2.repatch", "pad 3.repatch",
                                               "Pad 10.repatch", "Zither.repatch", "bank 9" + kSep + "p.repatch",
                                               "Bank 10" + kSep + "p.repatch", "\xC3\xA9t\xC3\xA9" + kSep + "p.repatch",
                                               "Zoo" + kSep + "p.repatch"}));
}

TEST_F(LibraryScan, WithoutRecursionOnlyTheFolderItself) {
    EXPECT_EQ(scanned(false), (std::vector<std::string>{"top|A.REPATCH", "top|b.repatch"}));
}

TEST_F(LibraryScan, CountsTheFilesThatAreNoPatches) {
    ScanTally tally;
    scanned(true, &tally);
    // Two patches at the top, two in Bass, one in Pads and one in Warm make 6; notes.txt and
    // art.png are the 2 others.
    EXPECT_EQ(tally.sources, 6u);
    EXPECT_EQ(tally.otherFiles, 2u);
}

TEST_F(LibraryScan, ALinkBackUpTheTreeIsNotEnteredButListedAsSkipped) {
    std::error_code error;
    // The link leads to the library's own root, so a scan that followed it would meet the same
    // tree again below itself.
    fs::create_directory_symlink(scratch_.path(), scratch_.path() / "Pads" / "Warm" / "up", error);
    if (error) GTEST_SKIP() << "this system makes no folder links here: " << error.message();
    std::vector<LibrarySource> found;
    ScanTally tally;
    EXPECT_TRUE(scanFolder(at(""), "", true, found, tally));
    // The six patches and the link. The link comes last because Warm is the last folder walked and
    // its files go before its subfolders. ASSERT guards the found[6] below.
    ASSERT_EQ(found.size(), 7u);
    EXPECT_EQ(found[6].path, at("Pads/Warm/up"));
    // The folder that holds the link, not the link's own name.
    EXPECT_EQ(found[6].relativeFolder, "Pads" + kSep + "Warm");
    EXPECT_EQ(found[6].skipped, "a linked folder is not entered");
    EXPECT_EQ(tally.sources, 7u);
    std::vector<LibrarySource> flat;
    EXPECT_TRUE(scanFolder(at("Pads/Warm"), "", false, flat, tally));
    EXPECT_EQ(flat.size(), 1u) << "without recursion no subfolder is listed, linked or not";
}

TEST_F(LibraryScan, AFolderThatCannotBeListedIsASourceWithItsProblem) {
    std::vector<LibrarySource> found;
    ScanTally tally;
    // True although nothing could be read: a folder that fails becomes an entry in the list and
    // does not count as a stopped scan.
    EXPECT_TRUE(scanFolder(at("missing"), "", true, found, tally));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, at("missing"));
    ASSERT_TRUE(found[0].failure);
    // rfind with position 0 asks whether the text starts with these words; what follows them is
    // left open.
    EXPECT_EQ(found[0].failure->text.rfind("cannot read the folder: ", 0), 0u) << found[0].failure->text;
    EXPECT_EQ(tally.sources, 1u);
}

// Stops when asked after the second folder listed, with what was found until then.
class StopAfter final : public ScanProgress {
public:
    explicit StopAfter(int folders) : left_(folders) {}
    bool keepScanning(const ScanTally& tally) override {
        // Noted before the answer, so the call that stops the scan is recorded too.
        seen.push_back(tally.sources);
        // With 2 folders the first call leaves 1 and goes on, the second leaves 0 and stops.
        return --left_ > 0;
    }
    std::vector<std::size_t> seen;

private:
    int left_;
};

TEST_F(LibraryScan, ProgressHearsEachFolderAndCanStopTheScan) {
    std::vector<LibrarySource> found;
    ScanTally tally;
    StopAfter progress(2);
    EXPECT_FALSE(scanFolder(at(""), "", true, found, tally, &progress));
    // Running totals, not counts for each folder: 2 after the top folder, 4 once Bass adds its
    // two. Pads is never reported.
    EXPECT_EQ(progress.seen, (std::vector<std::size_t>{2, 4}));
    EXPECT_EQ(found.size(), 4u) << "the top folder's patches and those of Bass";
}

// below[i] is the name expected for folders[i], so both lists keep the same order and length.
struct TreeCase {
    const char* name;
    std::vector<std::string> folders;
    std::vector<std::string> below;
};

// GoogleTest finds this through the namespace of TreeCase; without it a failing case would be
// shown as raw bytes.
void PrintTo(const TreeCase& row, std::ostream* out) { *out << row.name; }

class TreeFolders : public ::testing::TestWithParam<TreeCase> {};

TEST_P(TreeFolders, GiveEachOfSeveralFoldersItsOwnSubfolder) {
    EXPECT_EQ(treeFolders(GetParam().folders), GetParam().below);
}

// Separators at the end of a folder are passed over, so "/home/me/Bass/" gives "Bass". A name
// already taken gets " (2)", then " (3)", but keeps its own spelling, even where it only clashes
// by case or by the form Windows holds. The case names become parts of test names, so they must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TreeFolders,
    ::testing::Values(
        TreeCase{"None", {}, {}},
        TreeCase{"ALoneFolderGoesStraightIn", {"C:\\Banks\\Pads"}, {""}},
        TreeCase{"SeveralByTheirNames", {systemPath("C:\\Banks\\Pads"), "/home/me/Bass/", systemPath("D:\\Keys\\\\")},
                 {"Pads", "Bass", "Keys"}},
        TreeCase{"TheSameNameTwiceIsNumbered", {systemPath("C:\\A\\Pads"), systemPath("C:\\B\\Pads"), systemPath("C:\\C\\Pads")},
                 {"Pads", "Pads (2)", "Pads (3)"}},
        TreeCase{"NamesCompareAsWindowsDoes", {systemPath("C:\\A\\\xC3\xA9t\xC3\xA9"), systemPath("C:\\B\\\xC3\x89T\xC3\x89")},
                 {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89 (2)"}},
        TreeCase{"ADriveRootByItsLetter", {systemPath("C:\\"), "D:"}, {"C", "D"}},
        // one folder once Windows holds them: "a_b" and "CON_" on every system
        TreeCase{"NamesWindowsWouldMerge", {"/x/a:b", "/y/a_b", "/c/CON", "/d/CON_"},
                 {"a:b", "a_b (2)", "CON", "CON_ (2)"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace murik
