/*
 * Runs writeFileReplacing, which puts bytes in place of an older file, and writeFileToFreeName,
 * which keeps whatever already stands on the name, against real files in a temporary folder. The
 * tests look at the outcome returned, at the bytes then on disk, and often at folder.listing(),
 * where a temporary left behind would show as an extra name. For writeFileReplacing, std::nullopt
 * is success and a Problem says why it failed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/replacing_write.h"
#include "platform/temporary_names.h"
#include "tests/support/temp_folder.h"

namespace murik::platform {
namespace {

using test::readFile;
using test::writeFile;

// The span only points into the text and copies nothing, so the text must outlive the write that
// uses it; the string literals passed here do.
std::span<const unsigned char> bytesOf(std::string_view text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// GoogleTest builds a new fixture for each test, so each starts with its own folder. target() only
// names a path in it; a test that needs an older file writes one first.
class ReplacingWrite : public testing::Test {
protected:
    std::string target() const { return folder.file("Bass.fxp"); }
    test::TempFolder folder;
};

TEST_F(ReplacingWrite, PutsTheBytesInPlaceOfTheOlderFileAndLeavesNoTemporary) {
    writeFile(target(), "older");
    EXPECT_EQ(writeFileReplacing(target(), bytesOf("newer"), "preset"), std::nullopt);
    EXPECT_EQ(readFile(target()), "newer");
    EXPECT_EQ(folder.listing(), "Bass.fxp");
}

TEST_F(ReplacingWrite, TakesItsBytesPieceByPiece) {
    const auto fill = [](ByteSink& sink) {
        // The pieces carry their own blanks, so one that was lost, repeated or out of order would
        // show in the joined text.
        for (std::string_view piece : {"one ", "two ", "three"}) sink.write(bytesOf(piece));
    };
    EXPECT_EQ(writeFileReplacing(target(), fill, "report"), std::nullopt);
    EXPECT_EQ(readFile(target()), "one two three");
}

// Files at the temporary names this process will try next are passed over, never opened.
TEST_F(ReplacingWrite, TemporaryNamesTakenMeanwhileArePassedOver) {
    // The five names taken run from this number on: were it 8, they would be those for 8 to 12,
    // and the write has to get past them all.
    const std::uint64_t next = nextWriteSequence();
    std::vector<std::string> names{"Bass.fxp"};
    for (std::uint64_t k = 0; k < 5; ++k) {
        names.push_back(temporaryFileName(processId(), next + k));
        writeFile(folder.file(names.back()), "taken");
    }
    ASSERT_EQ(writeFileReplacing(target(), bytesOf("preset"), "preset"), std::nullopt);
    // Sorted as text, not by number, to match the listing: a name ending in 10.tmp comes before
    // one ending in 8.tmp.
    std::sort(names.begin(), names.end());
    std::string listing;
    for (const std::string& name : names) listing += (listing.empty() ? "" : " ") + name;
    EXPECT_EQ(folder.listing(), listing);
    // The listing shows names only, so the contents are read too: a taken file that had been
    // overwritten would still be listed.
    for (std::uint64_t k = 0; k < 5; ++k)
        EXPECT_EQ(readFile(folder.file(temporaryFileName(processId(), next + k))), "taken");
}

TEST_F(ReplacingWrite, AReadOnlyFileIsKeptAndSaidInTheWordsOfWhatItIs) {
    writeFile(target(), "older");
    std::filesystem::permissions(target(), std::filesystem::perms::owner_read);
    EXPECT_EQ(replacingObstacle(target(), "report"), Problem{"the report is read-only"});
    EXPECT_EQ(writeFileReplacing(target(), bytesOf("newer"), "report"), Problem{"the report is read-only"});
    // Write permission comes back only after both refusals have been checked; Windows does not
    // delete a file marked read-only.
    std::filesystem::permissions(target(), std::filesystem::perms::owner_all);
    EXPECT_EQ(readFile(target()), "older");
    EXPECT_EQ(replacingObstacle(folder.file("nothing there"), "report"), std::nullopt);
}

// A folder where the file goes cannot be replaced: the rename fails, and its temporary goes.
TEST_F(ReplacingWrite, AFailedReplaceRemovesTheTemporaryAndTouchesNothing) {
    std::filesystem::create_directory(target());
    // The file inside shows that the folder's contents outlast the failed write, which the listing
    // of the outer folder could not tell.
    writeFile(target() + pathSeparator() + "kept", "kept");
    const std::optional<Problem> problem = writeFileReplacing(target(), bytesOf("preset"), "preset");
    ASSERT_NE(problem, std::nullopt);
    EXPECT_NE(problem->words, "");
    EXPECT_EQ(folder.listing(), "Bass.fxp");
    EXPECT_EQ(readFile(target() + pathSeparator() + "kept"), "kept");
}

// Windows refuses to replace a file that another program (an indexer, a virus scanner) has open;
// the write waits until it lets go.
TEST_F(ReplacingWrite, AnOlderFileHeldOpenForAMomentIsReplacedOnceLetGo) {
    writeFile(target(), "older");
    std::promise<void> opened;
    std::thread holder([&] {
        const ReadFile held(target());
        opened.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    // Without this wait the write could be over before the holder had opened the file, and the
    // test would pass without meeting an open one.
    opened.get_future().wait();
    const std::optional<Problem> problem = writeFileReplacing(target(), bytesOf("newer"), "preset");
    holder.join();
    // The streamed part is evaluated only when the check fails, and then problem holds a value, so
    // reading its words is allowed.
    EXPECT_EQ(problem, std::nullopt) << problem->words;
    EXPECT_EQ(readFile(target()), "newer");
    EXPECT_EQ(folder.listing(), "Bass.fxp");
}

TEST_F(ReplacingWrite, ToAFreeNameTheBytesGoWhereNothingStands) {
    // There are three outcomes: written and nameTaken are both values, and a Problem is a failure.
    // A true result alone therefore does not mean that the bytes were written, which is why the
    // value is compared as well.
    const Result<NewFile> written = writeFileToFreeName(target(), bytesOf("preset"));
    ASSERT_TRUE(written) << written.problem().words;
    EXPECT_EQ(*written, NewFile::written);
    EXPECT_EQ(readFile(target()), "preset");
    EXPECT_EQ(folder.listing(), "Bass.fxp");
}

// What another program put on the name after the caller looked is never replaced, whatever it is
// (a read-only file is not asked about either): the name is said taken, the temporary gone.
TEST_F(ReplacingWrite, ToAFreeNameWhatStandsThereIsKeptAndSaidTaken) {
    const std::string kept = "another program's";
    // Each entry puts one kind of thing on the path and returns the file whose bytes must survive:
    // the path itself, or for the folder a file inside it.
    const std::vector<std::function<std::string(const std::string&)>> putThere = {
        [&](const std::string& path) {  // a file: where its bytes are
            writeFile(path, kept);
            return path;
        },
        [&](const std::string& path) {  // a read-only file
            writeFile(path, kept);
            std::filesystem::permissions(path, std::filesystem::perms::owner_read);
            return path;
        },
        [&](const std::string& path) {  // a folder
            std::filesystem::create_directory(path);
            writeFile(path + pathSeparator() + "kept", kept);
            return path + pathSeparator() + "kept";
        },
    };
    for (std::size_t row = 0; row < putThere.size(); ++row) {
        // A new folder for each row, as all rows use the same name and would otherwise meet what
        // the row before left.
        test::TempFolder other;
        const std::string path = other.file("Bass.fxp");
        const std::string bytesAt = putThere[row](path);
        const Result<NewFile> written = writeFileToFreeName(path, bytesOf("preset"));
        ASSERT_TRUE(written) << "row " << row << ": " << written.problem().words;
        EXPECT_EQ(*written, NewFile::nameTaken) << "row " << row;
        EXPECT_EQ(other.listing(), "Bass.fxp") << "row " << row << ": a temporary was left";
        EXPECT_EQ(readFile(bytesAt), kept) << "row " << row;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
}

}  // namespace
}  // namespace murik::platform
