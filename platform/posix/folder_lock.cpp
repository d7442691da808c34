#include "platform/folder_lock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace murik::platform {
namespace {

// A lock of the open file, not of the process: two holders in one process exclude each other
// too, and it conflicts with the POSIX locks that Wine takes for its Windows programs.
bool lockFirstByte(int descriptor, short type) {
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

FolderLock::FolderLock(std::string path) : path_(std::move(path)), file_(std::make_unique<File>()) {}

FolderLock::~FolderLock() { release(); }

bool FolderLock::hold() {
    if (file_->descriptor >= 0) return true;
    if (path_.find('\0') != std::string::npos) return false;
    // opened as it stands, else made: making asks the folder for more than opening does
    constexpr int kFlags = O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int descriptor = ::open(path_.c_str(), kFlags);
    if (descriptor < 0 && errno == ENOENT) descriptor = ::open(path_.c_str(), kFlags | O_CREAT, 0666);
    if (descriptor < 0) return false;
    if (!lockFirstByte(descriptor, F_WRLCK)) {
        ::close(descriptor);
        return false;
    }
    file_->descriptor = descriptor;
    return true;
}

// Closing the file lets its lock go.
void FolderLock::release() {
    if (file_->descriptor < 0) return;
    ::close(file_->descriptor);
    file_->descriptor = -1;
}

}  // namespace murik::platform
