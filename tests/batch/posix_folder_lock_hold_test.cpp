// How long a run keeps a folder's lock (batch/preset_folders.h), seen from this process's open
// files: the run's descriptor on the lock file, marked by its offset, which the run never moves,
// so that a lock file closed and opened again shows.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "batch/preset_folders.h"
#include "batch/presets_record.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

// A file just opened stands at offset 0, so 7 read back later can only come from the open file
// that was marked.
constexpr off_t kMark = 7;

class NothingToTell final : public FolderNotes {
public:
    void recordUnreadable(const std::string&) override {}
    void temporariesRemoved(const std::string&, std::size_t) override {}
};

// This process's descriptor open on `path`, if it has one.
std::optional<int> descriptorOn(const std::string& path) {
    // Each entry here is a link named by a descriptor's number and leading to the open file, so
    // `path` has to be free of links itself to compare equal.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == path && !error)
            return std::stoi(entry.path().filename().string());
    }
    return std::nullopt;
}

// Whether a lock stands on the lock file, asked through an open file of its own.
bool locked(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    // Without O_CREAT a lock file that is not there fails to open, and counts as not locked.
    if (descriptor < 0) return false;
    struct flock lock {};
    // A write lock conflicts with shared and exclusive locks alike, so either kind on byte 0 is
    // seen.
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_len = 1;
    // The question is put for this open file, not for the process, so a lock this same process
    // holds through another descriptor still shows as a conflict.
    const bool asked = ::fcntl(descriptor, F_OFD_GETLK, &lock) == 0;
    ::close(descriptor);
    // The kernel sets l_type to F_UNLCK when nothing conflicts, and otherwise fills in the lock
    // that does.
    return asked && lock.l_type != F_UNLCK;
}

class FolderLockHold : public testing::Test {
protected:
    // The folders must stand before lockOf() is called, since canonical() throws for a path that
    // does not exist.
    FolderLockHold() {
        for (const char* name : {"first", "second"}) std::filesystem::create_directory(out.path() / name);
    }
    std::string folder(const char* name) const { return out.file(name); }
    std::string lockOf(const char* name) const {
        return std::filesystem::canonical(out.path() / name).string() + "/" + std::string(kRecordLockName);
    }
    void place(PresetFolders& folders, const char* folderName, const std::string& preset) {
        // A failed ASSERT_ returns from place() only; the test that called it goes on.
        ASSERT_FALSE(folders.place(folder(folderName), preset, "/patches/" + preset + ".repatch", bytes).failure);
    }

    test::TempFolder out;
    NothingToTell notes;
    const PresetBytes bytes{};
};

TEST_F(FolderLockHold, PresetsOfOneFolderOpenItsLockFileOnceAndTheNextFolderOrTheEndLetItGo) {
    // An hour is far longer than the test takes, so the lock cannot be let go here for having been
    // held too long.
    PresetFolders folders(false, notes, std::chrono::hours(1));
    place(folders, "first", "A");
    const std::optional<int> held = descriptorOn(lockOf("first"));
    ASSERT_TRUE(held) << "the lock file is not open after the first preset";
    ASSERT_EQ(::lseek(*held, kMark, SEEK_SET), kMark);
    for (const char* preset : {"B", "C"}) {
        place(folders, "first", preset);
        EXPECT_EQ(descriptorOn(lockOf("first")), held) << preset;
        // Moving by 0 only reports the offset. The number alone would prove little: a file closed
        // and opened again often gets the same lowest free descriptor, but would report 0 instead
        // of 7.
        EXPECT_EQ(::lseek(*held, 0, SEEK_CUR), kMark) << preset << ": the lock file was opened again";
        EXPECT_TRUE(locked(lockOf("first"))) << preset;
    }

    place(folders, "second", "A");
    EXPECT_EQ(descriptorOn(lockOf("first")), std::nullopt) << "kept when the run went on to another folder";
    EXPECT_FALSE(locked(lockOf("first")));
    EXPECT_TRUE(locked(lockOf("second")));

    // No further folder follows the second one, so it is writing the records that ends its lock.
    folders.writeRecords();
    for (const char* name : {"first", "second"}) {
        EXPECT_EQ(descriptorOn(lockOf(name)), std::nullopt) << name << ": kept after the records were written";
        EXPECT_FALSE(locked(lockOf(name))) << name;
    }
}

TEST_F(FolderLockHold, ALockHeldItsLongestIsLetGoAtTheNextPresetAndOnLetGo) {
    // With a limit of zero each lock has reached its longest by the time its preset is placed, so
    // none is left when place() returns.
    PresetFolders longHeld(false, notes, std::chrono::milliseconds(0));
    for (const char* preset : {"A", "B"}) {
        place(longHeld, "first", preset);
        EXPECT_EQ(descriptorOn(lockOf("first")), std::nullopt) << preset;
        EXPECT_FALSE(locked(lockOf("first"))) << preset;
    }

    PresetFolders folders(false, notes, std::chrono::hours(1));
    place(folders, "second", "A");
    // Makes sure there is a lock to lose, or the checks after letGo() would pass without it doing
    // anything.
    ASSERT_TRUE(locked(lockOf("second")));
    folders.letGo();
    EXPECT_EQ(descriptorOn(lockOf("second")), std::nullopt);
    EXPECT_FALSE(locked(lockOf("second")));
}

}  // namespace
}  // namespace murik
