// What Linux keeps in folders besides files and folders: fifos, devices, links to them and to
// nothing, and files that another user owns.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "tests/support/temp_folder.h"

namespace murik::platform {
namespace {

namespace fs = std::filesystem;

class FileKinds : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
        fs::create_directory(folder.path() / "folder");
        test::writeFile(at("file"), "x");
        fs::create_symlink("fifo", folder.path() / "to fifo");
        fs::create_symlink("/dev/zero", folder.path() / "to zero");
        fs::create_symlink("nothing here", folder.path() / "to nothing");
        fs::create_directory_symlink("folder", folder.path() / "to folder");
        fs::create_symlink("file", folder.path() / "to file");
        fs::create_symlink("loop", folder.path() / "loop");
    }

    std::string at(const std::string& name) const { return folder.file(name); }

    test::TempFolder folder;
};

TEST_F(FileKinds, AListingTellsEachKindApart) {
    std::vector<std::pair<std::string, EntryKind>> kinds;
    for (const FolderEntry& entry : listFolder(folder.file("")).entries) kinds.emplace_back(entry.name, entry.kind);
    std::sort(kinds.begin(), kinds.end());
    const std::vector<std::pair<std::string, EntryKind>> expected{
        {"fifo", EntryKind::notAFile},          {"file", EntryKind::file},
        {"folder", EntryKind::folder},          {"loop", EntryKind::linkToNothing},
        {"to fifo", EntryKind::notAFile},       {"to file", EntryKind::file},
        {"to folder", EntryKind::linkedFolder}, {"to nothing", EntryKind::linkToNothing},
        {"to zero", EntryKind::notAFile}};
    EXPECT_EQ(kinds, expected);
}

// Opening is done on a thread of its own, so that a fifo that did block shows as a failure;
// the writer opened then lets it go on.
TEST_F(FileKinds, WhatIsNoRegularFileFailsAtOnceWithoutOpening) {
    for (const std::string& path : {at("fifo"), at("to fifo"), at("to zero"), std::string("/dev/null")}) {
        auto opened = std::async(std::launch::async, [path] { return ReadFile(path).problem(); });
        if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << path << " blocked its reader";
            ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        }
        EXPECT_EQ(opened.get(), Problem{kNotAFile}) << path;
    }
    EXPECT_NE(ReadFile(at("to nothing")).problem(), Problem{kNotAFile});
    EXPECT_TRUE(ReadFile(at("to file")).isOpen());
}

// What a listing saw as a file may be something else by the time it is read: it is opened
// without a look first, and still fails at once, never waiting for a fifo's writer.
TEST_F(FileKinds, WhatAListingTookForAFileFailsAtOnceWhenItIsNoneByNow) {
    for (const std::string& path : {at("fifo"), at("to fifo"), at("to zero"), std::string("/dev/null")}) {
        auto opened =
            std::async(std::launch::async, [path] { return ReadFile(path, ReadFile::Listed::asFile).problem(); });
        if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << path << " blocked its reader";
            ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        }
        EXPECT_EQ(opened.get(), Problem{kNotAFile}) << path;
    }
    EXPECT_EQ(ReadFile(at("folder"), ReadFile::Listed::asFile).problem(), Problem{std::strerror(EISDIR)});
    EXPECT_TRUE(ReadFile(at("to file"), ReadFile::Listed::asFile).isOpen());
}

// Run in a child process that takes the other user's identity, as this one cannot give it back.
// The exit status: 1 when the file counts as read-only, 0 when not, 2 when the child could not
// become that user.
int readOnlyFor(uid_t user, gid_t group, const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgid(group) != 0 || ::setuid(user) != 0) ::_exit(2);
        ::_exit(isReadOnlyFile(path) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FileKinds, AFileThisUserMayNotWriteIsReadOnlyWhateverItsModeBits) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || nobody == nullptr) GTEST_SKIP() << "only root can run a check as the user nobody";
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const std::string others = at("others.fxp");
    const std::string shared = at("shared.fxp");
    const std::string own = at("own.fxp");
    for (const std::string& path : {others, shared, own}) test::writeFile(path, "x");
    ASSERT_EQ(::chmod(others.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0666), 0);
    ASSERT_EQ(::chown(own.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chmod(own.c_str(), 0644), 0);

    EXPECT_EQ(readOnlyFor(nobody->pw_uid, nobody->pw_gid, others), 1) << "root's 0644 file, for nobody";
    EXPECT_EQ(readOnlyFor(nobody->pw_uid, nobody->pw_gid, shared), 0) << "a file anyone may write";
    EXPECT_EQ(readOnlyFor(nobody->pw_uid, nobody->pw_gid, own), 0) << "nobody's own file";
    EXPECT_FALSE(isReadOnlyFile(others)) << "root may write it";
    ASSERT_EQ(::chmod(own.c_str(), 0444), 0);
    EXPECT_TRUE(isReadOnlyFile(own)) << "no write bit at all counts for root too";
}

}  // namespace
}  // namespace murik::platform
