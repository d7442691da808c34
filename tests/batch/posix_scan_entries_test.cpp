// Every entry of a scanned folder that looks like a patch is listed, whatever it is on Linux.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch/library_scan.h"
#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

namespace fs = std::filesystem;

class ScanEntries : public testing::Test {
protected:
    // Done here and not in a constructor because ASSERT_EQ returns from its function, which a
    // constructor does not allow.
    void SetUp() override {
        test::writeFile(folder.file("Pad.repatch"), "x");
        test::writeFile(folder.file("notes.txt"), "x");
        // Opening a fifo for reading waits until someone writes to it, so a scan that tried to
        // read this one would hang.
        ASSERT_EQ(::mkfifo(folder.file("Fifo.repatch").c_str(), 0644), 0);
        ASSERT_EQ(::mkfifo(folder.file("fifo.txt").c_str(), 0644), 0);
        // /dev/zero never comes to an end, so the link has to be judged by what it leads to and
        // not by reading it.
        fs::create_symlink("/dev/zero", folder.path() / "Zero.REPATCH");
        // The target is relative to the link's own folder, where no such file is made.
        fs::create_symlink("gone.repatch", folder.path() / "Gone.repatch");
        fs::create_directories(folder.path() / "Bank.repatch");
        // Gives the folder named like a patch a real patch inside, which tells entering it from
        // merely listing it.
        test::writeFile(folder.file("Bank.repatch") + "/Inner.repatch", "x");
        fs::create_directories(folder.path() / "Sub");
        fs::create_directory_symlink("Sub", folder.path() / "Linked.repatch");
        // Leads to the same folder as the link above but has no patch's name, so it is listed in a
        // recursive scan only.
        fs::create_directory_symlink("Sub", folder.path() / "Linked");
    }

    // Each listed entry as "NAME|problem|skipped", in order.
    std::vector<std::string> scanned(bool recursive) const {
        std::vector<LibrarySource> found;
        ScanTally tally;
        EXPECT_TRUE(scanFolder(folder.file(""), "", recursive, found, tally));
        EXPECT_EQ(tally.sources, found.size());
        // The fifo counts among the other files although it is no regular file, while Sub and
        // Linked are not counted, whether or not the scan is recursive.
        EXPECT_EQ(tally.otherFiles, 2u) << "notes.txt and fifo.txt";
        std::vector<std::string> shown;
        // Cuts the scanned folder off the front of each path, so the expected names do not depend
        // on where the temporary folder stands.
        for (const LibrarySource& source : found)
            shown.push_back(source.path.substr(folder.file("").size()) + "|" + (source.failure ? source.failure->text : "") + "|" +
                            source.skipped.value_or(""));
        return shown;
    }

    test::TempFolder folder;
};

TEST_F(ScanEntries, WithoutRecursionEachNameOfAPatchIsListedWithWhyItIsNone) {
    // A patch that can be read shows as "Pad.repatch||", with neither a problem nor a reason for
    // skipping. Sub and Linked are absent, since without recursion a folder matters only if it is
    // named like a patch.
    EXPECT_EQ(scanned(false), (std::vector<std::string>{
                                  "Bank.repatch|cannot read the patch: not a file|",
                                  "Fifo.repatch|cannot read the patch: not a file|",
                                  "Gone.repatch|cannot read the patch: a link to nothing|",
                                  "Linked.repatch|a linked folder is not entered|",
                                  "Pad.repatch||",
                                  "Zero.REPATCH|cannot read the patch: not a file|",
                              }));
}

TEST_F(ScanEntries, WithRecursionAFolderSoNamedIsEnteredAndALinkedFolderListedAsSkipped) {
    // The folder's own entries come first, then what its subfolders give. Bank.repatch is no
    // longer a failure but gives its Inner.repatch, and the empty Sub gives nothing.
    // Linked.repatch keeps its failure, whereas Linked carries its text as skipped, after the
    // second bar.
    EXPECT_EQ(scanned(true), (std::vector<std::string>{
                                 "Fifo.repatch|cannot read the patch: not a file|",
                                 "Gone.repatch|cannot read the patch: a link to nothing|",
                                 "Linked.repatch|a linked folder is not entered|",
                                 "Pad.repatch||",
                                 "Zero.REPATCH|cannot read the patch: not a file|",
                                 "Bank.repatch/Inner.repatch||",
                                 "Linked||a linked folder is not entered",
                             }));
}

// The reason in words that the run's failure carries (never empty), for each kind of entry.
TEST_F(ScanEntries, EachEntryThatIsNoPatchHasAReasonInWords) {
    std::vector<LibrarySource> found;
    ScanTally tally;
    ASSERT_TRUE(scanFolder(folder.file(""), "", false, found, tally));
    std::vector<std::string> shown;
    // Pad.repatch has no failure and so drops out, leaving five of the six entries listed without
    // recursion.
    for (const LibrarySource& source : found)
        if (source.failure) shown.push_back(source.path.substr(folder.file("").size()) + "|" + source.failure->reason);
    // Shared by the fifo and the link to /dev/zero: a link is described by what it leads to.
    const std::string device = "what stands under the patch's name is a device or a pipe, not a file; nothing was read from it";
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Bank.repatch|the patch is a folder, not a file",
                         "Fifo.repatch|" + device,
                         "Gone.repatch|the patch is a link to a file that is not there",
                         "Linked.repatch|it is a link to a folder, and linked folders are not entered",
                         "Zero.REPATCH|" + device,
                     }));
}

}  // namespace
}  // namespace murik
