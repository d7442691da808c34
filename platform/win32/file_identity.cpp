#include <windows.h>

#include "platform/file_identity.h"
#include "platform/win32/handle_identity.h"
#include "platform/win32/system_path.h"
#include "platform/win32/wide_text.h"

namespace murik::platform {

std::optional<FileIdentity> identityOfHandle(HANDLE file) {
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file, &information)) return std::nullopt;
    return FileIdentity{information.dwVolumeSerialNumber,
                        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
}

std::optional<FileIdentity> fileIdentityOf(const std::string& path) {
    const Result<std::wstring> system = systemPathOf(path);
    if (!system) return std::nullopt;
    // no access asked: only the file's information is read, whoever holds it open
    const HANDLE file = CreateFileW(system->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    const std::optional<FileIdentity> identity = identityOfHandle(file);
    CloseHandle(file);
    return identity;
}

std::string currentFolder() {
    const DWORD needed = GetCurrentDirectoryW(0, nullptr);
    std::wstring folder(needed, L'\0');
    const DWORD length = GetCurrentDirectoryW(needed, folder.data());
    // A length of needed or more means the folder grew longer between the two calls.
    if (length == 0 || length >= needed) return {};
    folder.resize(length);
    if (folder.starts_with(L"\\\\?\\UNC\\")) return utf8Of(L"\\\\" + folder.substr(8));
    if (folder.starts_with(L"\\\\?\\")) return utf8Of(folder.substr(4));
    return utf8Of(folder);
}

}  // namespace murik::platform
