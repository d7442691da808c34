#include "scratch_mount.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace murik::robustness {
namespace {

// Once per program: a private mount namespace, so mounts vanish with the process.
void enterPrivateMountNamespace() {
    static const bool entered = [] {
        if (unshare(CLONE_NEWNS) != 0) return false;
        // without this, mounts could still propagate back to the namespace we came from
        return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    static_cast<void>(entered);
}

}  // namespace

ScratchMount::ScratchMount(const std::filesystem::path& at, std::size_t bytes)
    : at_(at), filler_(at / ".filler"), options_("size=" + std::to_string(bytes) + ",mode=0755") {
    enterPrivateMountNamespace();
    std::filesystem::create_directories(at_);
    if (mount("tmpfs", at_.c_str(), "tmpfs", 0, options_.c_str()) != 0)
        error_ = std::string("mount -t tmpfs: ") + std::strerror(errno);
}

ScratchMount::~ScratchMount() {
    if (mounted()) umount2(at_.c_str(), MNT_DETACH);
}

void ScratchMount::remount(unsigned long flags) {
    if (mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | flags, options_.c_str()) != 0)
        error_ = std::string("remount: ") + std::strerror(errno);
}

void ScratchMount::makeReadOnly() { remount(MS_RDONLY); }

void ScratchMount::makeWritable() { remount(0); }

std::size_t ScratchMount::bytesFree() const {
    struct statvfs disk {};
    if (statvfs(at_.c_str(), &disk) != 0) return 0;
    return static_cast<std::size_t>(disk.f_bavail) * disk.f_frsize;
}

bool ScratchMount::fillLeaving(std::size_t bytes) {
    const int file = open(filler_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return false;
    const std::vector<char> block(65536, 'f');
    off_t size = 0;
    for (;;) {
        const ssize_t written = write(file, block.data(), block.size());
        if (written <= 0) break;
        size += written;
    }
    // a full tmpfs stops at a page boundary, so giving back whole pages frees exactly that much
    const bool fits = static_cast<std::size_t>(size) >= bytes && ftruncate(file, size - static_cast<off_t>(bytes)) == 0;
    close(file);
    return fits && bytesFree() == bytes;
}

void ScratchMount::removeFiller() { std::filesystem::remove(filler_); }

}  // namespace murik::robustness
