#pragma once
// A lock that runs writing into one folder take in turn, through a lock file in that folder.
// The system holds the lock for the process that took it and lets it go when that process
// ends, however it ends, so the lock of a killed run is taken over by the next run at once;
// the file itself stays. Runs in other process spaces meet the same lock: a Windows lock under
// Wine is a POSIX lock of the same file for native programs, and on a shared folder the file
// server keeps the locks of every machine.

#include <memory>
#include <string>

namespace murik::platform {

class FolderLock {
public:
    // Opens the lock file at `path`, making it (hidden on Windows) when it is not there yet.
    explicit FolderLock(const std::string& path);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when the lock file could not be opened or made (a read-only folder): hold and
    // release then do nothing.
    bool isOpen() const;
    // Waits until no other holder has the lock, then has it. A lock held already is kept.
    void hold();
    void release();

private:
    struct File;
    std::unique_ptr<File> file_;
    bool held_ = false;
};

}  // namespace murik::platform
