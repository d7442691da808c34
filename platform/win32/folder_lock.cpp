#include "platform/folder_lock.h"

#include <windows.h>

#include <optional>

#include "platform/win32/system_path.h"

namespace murik::platform {
struct FolderLock::File {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

FolderLock::FolderLock(const std::string& path) : file_(std::make_unique<File>()) {
    std::string ignored;
    const std::optional<std::wstring> system = systemPathOf(path, ignored);
    if (!system) return;
    file_->handle = CreateFileW(system->c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

FolderLock::~FolderLock() {
    release();
    if (isOpen()) CloseHandle(file_->handle);
}

bool FolderLock::isOpen() const { return file_->handle != INVALID_HANDLE_VALUE; }

// The handle is synchronous, so the call waits until the lock is free.
void FolderLock::hold() {
    if (held_ || !isOpen()) return;
    OVERLAPPED at{};
    held_ = LockFileEx(file_->handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at) != FALSE;
}

void FolderLock::release() {
    if (!held_) return;
    OVERLAPPED at{};
    UnlockFileEx(file_->handle, 0, 1, 0, &at);
    held_ = false;
}

}  // namespace murik::platform
