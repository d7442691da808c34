#pragma once
// A lock that runs writing into one folder take in turn, through a lock file in that folder.
// The system holds the lock for the process that took it and lets it go when that process
// ends, however it ends, so the lock of a killed run is taken over by the next run at once;
// the file itself stays. Runs in other process spaces meet the same lock: a Windows lock under
// Wine is a POSIX lock of the same file for native programs, and on a shared folder the file
// server keeps the locks of every machine. The file is open only while the lock is held, so
// that between two holds nothing of the run keeps the folder's file system busy.

#include <memory>
#include <string>

namespace murik::platform {

class FolderLock {
public:
    // The lock file at `path`, made (hidden on Windows) the first time it is held.
    explicit FolderLock(std::string path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Waits until no other holder has the lock, then has it; a lock held already is kept. False
    // when the lock file could not be opened or made (a read-only folder), and nothing is held.
    bool hold();
    void release();

private:
    struct File;
    std::string path_;
    std::unique_ptr<File> file_;
};

}  // namespace murik::platform
