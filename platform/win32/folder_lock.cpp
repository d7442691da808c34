#include "platform/folder_lock.h"

#include <windows.h>

#include <optional>

#include "platform/win32/system_path.h"

namespace murik::platform {

struct FolderLock::File {
    HANDLE handle = INVALID_HANDLE_VALUE;
};

FolderLock::FolderLock(std::string path) : path_(std::move(path)), file_(std::make_unique<File>()) {}

FolderLock::~FolderLock() { release(); }

// The handle is synchronous, so LockFileEx waits until the lock is free.
bool FolderLock::hold() {
    if (file_->handle != INVALID_HANDLE_VALUE) return true;
    const Result<std::wstring> system = systemPathOf(path_);
    if (!system) return false;
    const HANDLE handle = CreateFileW(system->c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    OVERLAPPED at{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
        CloseHandle(handle);
        return false;
    }
    file_->handle = handle;
    return true;
}

// Closing the handle lets its lock go.
void FolderLock::release() {
    if (file_->handle == INVALID_HANDLE_VALUE) return;
    CloseHandle(file_->handle);
    file_->handle = INVALID_HANDLE_VALUE;
}

}  // namespace murik::platform
