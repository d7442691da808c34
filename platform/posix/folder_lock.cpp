#include "platform/folder_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace murik::platform {
namespace {

// A lock of the open file, not of the process: two holders in one process exclude each other
// too, and it conflicts with the POSIX locks that Wine takes for its Windows programs.
bool lockWholeFile(int descriptor, short type) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    while (::fcntl(descriptor, F_OFD_SETLKW, &lock) != 0)
        if (errno != EINTR) return false;
    return true;
}

}  // namespace

struct FolderLock::File {
    int descriptor = -1;
};

FolderLock::FolderLock(const std::string& path) : file_(std::make_unique<File>()) {
    if (path.find('\0') == std::string::npos)
        file_->descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
}

FolderLock::~FolderLock() {
    release();
    if (file_->descriptor >= 0) ::close(file_->descriptor);
}

bool FolderLock::isOpen() const { return file_->descriptor >= 0; }

void FolderLock::hold() {
    if (held_ || !isOpen()) return;
    held_ = lockWholeFile(file_->descriptor, F_WRLCK);
}

void FolderLock::release() {
    if (!held_) return;
    lockWholeFile(file_->descriptor, F_UNLCK);
    held_ = false;
}

}  // namespace murik::platform
