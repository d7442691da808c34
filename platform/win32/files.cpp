#include <windows.h>
#include <winternl.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/win32/handle_identity.h"
#include "platform/win32/system_path.h"
#include "platform/win32/wide_text.h"

namespace murik::platform {
namespace {

constexpr std::size_t kReadChunk = 16 * 1024;
constexpr int kReplaceAttempts = 100;  // about half a second in all

// The handle of an open file, closed with its owner.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    ~Handle() {
        if (isOpen()) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    // Closes now; false when closing failed (a write the system held back could not be done).
    bool close() {
        const bool closed = CloseHandle(handle_) != FALSE;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

std::string lastError() { return systemMessage(GetLastError()); }

std::optional<DWORD> attributesOf(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes;
}

bool isFolderAttribute(std::optional<DWORD> attributes) {
    return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// A folder with a reparse point is entered only when the point is known to keep the folder
// where it is (cloud placeholders); a junction, a link, or a point of unknown kind (Wine gives
// a linked folder no tag) might lead anywhere, back up the tree included.
bool isLinkedFolder(const WIN32_FIND_DATAW& found) {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return false;
    return found.dwReserved0 == 0 || IsReparseTagNameSurrogate(found.dwReserved0);
}

// A linked file is opened to see whether its target is there; any other file is a `file`, as
// only opening it could tell a device from a file.
EntryKind kindOf(const std::wstring& folder, const WIN32_FIND_DATAW& found) {
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return isLinkedFolder(found) ? EntryKind::linkedFolder : EntryKind::folder;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return EntryKind::file;
    const std::wstring path = folder + (folder.ends_with(L'\\') ? L"" : L"\\") + found.cFileName;
    const Handle target(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    if (target.isOpen()) return EntryKind::file;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? EntryKind::linkToNothing : EntryKind::file;
}

bool writeAll(HANDLE file, std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD wrote = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) return false;
        done += wrote;
    }
    return true;
}

// Writes every piece until one fails, and remembers why.
class HandleSink final : public ByteSink {
public:
    explicit HandleSink(HANDLE file) : file_(file) {}
    void write(std::span<const unsigned char> bytes) override {
        if (error_ == ERROR_SUCCESS && !writeAll(file_, bytes)) error_ = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
    }
    DWORD error() const { return error_; }

private:
    HANDLE file_;
    DWORD error_ = ERROR_SUCCESS;
};

const char* const kFileInTheWay = "a file stands where a folder should be";

}  // namespace

// Without a file (INVALID_HANDLE_VALUE) it holds no bytes.
class ReadFile::Buffer final : public std::streambuf {
public:
    explicit Buffer(HANDLE file) : file_(file) {}
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    HANDLE handle() const { return file_.get(); }

protected:
    // The stream turns the exception of a failed read into its bad state.
    int_type underflow() override {
        if (!file_.isOpen()) return traits_type::eof();
        DWORD got = 0;
        if (!::ReadFile(file_.get(), bytes_.data(), static_cast<DWORD>(bytes_.size()), &got, nullptr))
            throw std::ios_base::failure(lastError());
        if (got == 0) return traits_type::eof();
        setg(bytes_.data(), bytes_.data(), bytes_.data() + got);
        return traits_type::to_int_type(bytes_[0]);
    }

private:
    Handle file_;
    std::array<char, kReadChunk> bytes_;  // filled by each read before any of it is looked at
};

// A stream without a buffer would be bad, as after a failed read; one that did not open is failed.
// Nothing is looked at before opening here: a listing tells no more than opening does.
ReadFile::ReadFile(const std::string& path, Listed) : stream_(nullptr) {
    HANDLE file = INVALID_HANDLE_VALUE;
    if (const Result<std::wstring> system = systemPathOf(path); !system) {
        problem_ = system.problem();
    } else {
        file = CreateFileW(system->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
        // a folder does not open as a file, and Windows only says "access denied"
        const DWORD error = GetLastError();
        if (file == INVALID_HANDLE_VALUE) {
            problem_ = Problem{isFolderAttribute(attributesOf(*system)) ? "the path is a folder" : systemMessage(error)};
        } else if (GetFileType(file) != FILE_TYPE_DISK) {
            // a device or a pipe (Wine opens a link to /dev/zero as one) could be read for ever
            CloseHandle(file);
            file = INVALID_HANDLE_VALUE;
            problem_ = Problem{kNotAFile};
        }
    }
    buffer_ = std::make_unique<Buffer>(file);
    stream_.rdbuf(buffer_.get());
    if (!isOpen()) stream_.setstate(std::ios::failbit);
}

ReadFile::~ReadFile() = default;

// The file index is read from what the system keeps of the open file (Wine: its status), while
// the volume's serial number takes, under Wine, a round trip to the mount manager.
std::optional<QuickIdentity> ReadFile::quickIdentity() const {
    if (!isOpen()) return std::nullopt;
    IO_STATUS_BLOCK status{};
    LARGE_INTEGER index{};  // FILE_INTERNAL_INFORMATION
    if (!NT_SUCCESS(NtQueryInformationFile(buffer_->handle(), &status, &index, sizeof index, FileInternalInformation)))
        return std::nullopt;
    return QuickIdentity{FileIdentity{0, static_cast<std::uint64_t>(index.QuadPart)}, false};
}

std::optional<FileIdentity> ReadFile::identity() const {
    if (!isOpen()) return std::nullopt;
    return identityOfHandle(buffer_->handle());
}

char pathSeparator() { return '\\'; }

bool isPathSeparator(char c) { return c == '\\' || c == '/'; }

Result<NewFile> writeNewFile(const std::string& path, std::span<const unsigned char> bytes) {
    return writeNewFile(path, [bytes](ByteSink& sink) { sink.write(bytes); });
}

namespace {

// A new file at `system`, never one that stands there already, open with `access` alone.
Handle createdNew(const std::wstring& system, DWORD access) {
    return Handle(CreateFileW(system.c_str(), access, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// Writes every byte that `fill` hands the sink into the file createdNew just made at `system`:
// nameTaken where it made none, as something stood there. Where a piece fails to go, the file
// is closed and removed.
Result<NewFile> writtenInto(Handle& file, const std::wstring& system, const std::function<void(ByteSink&)>& fill) {
    if (!file.isOpen()) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return NewFile::nameTaken;
        return Problem{systemMessage(error)};
    }
    HandleSink sink(file.get());
    fill(sink);
    if (sink.error() == ERROR_SUCCESS) return NewFile::written;
    file.close();
    DeleteFileW(system.c_str());
    return Problem{systemMessage(sink.error())};
}

}  // namespace

Result<NewFile> writeNewFile(const std::string& path, const std::function<void(ByteSink&)>& fill) {
    const Result<std::wstring> system = systemPathOf(path);
    if (!system) return system.problem();
    Handle file = createdNew(*system, GENERIC_WRITE);
    const Result<NewFile> made = writtenInto(file, *system, fill);
    if (!made || *made == NewFile::nameTaken || file.close()) return made;
    const DWORD error = GetLastError();
    DeleteFileW(system->c_str());
    return Problem{systemMessage(error)};
}

namespace {

// Replacing a file deletes it, so the access asked for is DELETE; a file that another program
// holds open answers with a sharing violation instead, which the replace waits out.
bool replaceIsDenied(const std::wstring& path) {
    const Handle file(CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    return !file.isOpen() && GetLastError() == ERROR_ACCESS_DENIED;
}

}  // namespace

bool isReadOnlyFile(const std::string& path) {
    const Result<std::wstring> system = systemPathOf(path);
    if (!system) return false;
    const std::optional<DWORD> attributes = attributesOf(*system);
    if (!attributes || (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return false;
    return (*attributes & FILE_ATTRIBUTE_READONLY) != 0 || replaceIsDenied(*system);
}

namespace {

// What renames an open file to `target` (its \\?\ form): the name in its NT form (\??\C:\...,
// \??\UNC\server\share\...), handed to NtSetInformationFile as MoveFileExW hands it, so that
// Windows and Wine take it as they take MoveFileExW's.
class RenameRequest {
public:
    RenameRequest(const std::wstring& target, bool replace)
        : bytes_(offsetof(FILE_RENAME_INFORMATION, FileName) + target.size() * sizeof(wchar_t)) {
        auto* rename = reinterpret_cast<FILE_RENAME_INFORMATION*>(bytes_.data());
        rename->ReplaceIfExists = replace ? TRUE : FALSE;
        rename->RootDirectory = nullptr;
        rename->FileNameLength = static_cast<ULONG>(target.size() * sizeof(wchar_t));
        std::memcpy(rename->FileName, L"\\??\\", 4 * sizeof(wchar_t));
        std::memcpy(rename->FileName + 4, target.data() + 4, (target.size() - 4) * sizeof(wchar_t));
    }

    // The Win32 error, or ERROR_SUCCESS.
    DWORD renameOnce(HANDLE file) {
        IO_STATUS_BLOCK status{};
        const NTSTATUS renamed = NtSetInformationFile(file, &status, bytes_.data(), static_cast<ULONG>(bytes_.size()),
                                                      FileRenameInformation);
        return NT_SUCCESS(renamed) ? ERROR_SUCCESS : RtlNtStatusToDosError(renamed);
    }

private:
    std::vector<unsigned char> bytes_;  // a FILE_RENAME_INFORMATION, its name at the end
};

// While another program replaces the same file, or has it open for a moment (an indexer, a
// virus scanner), Windows refuses with "access denied" or a sharing violation: wait and retry.
// A folder standing there refuses the same way for good. The error that was left, or
// ERROR_SUCCESS.
DWORD renameRetried(HANDLE file, const std::wstring& target, bool replace) {
    RenameRequest request(target, replace);
    for (int attempt = 0;; ++attempt) {
        const DWORD error = request.renameOnce(file);
        if (error == ERROR_SUCCESS) return error;
        const bool busy = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
        if (!busy || attempt == kReplaceAttempts || isFolderAttribute(attributesOf(target))) return error;
        Sleep(1 + attempt / 10);
    }
}

}  // namespace

// Open, with the right to rename it (DELETE), until it is moved; removed unless it was.
class TemporaryFile::Held {
public:
    Held(std::wstring path, Handle file) : path_(std::move(path)), file_(std::move(file)) {}
    ~Held() {
        if (file_.isOpen()) file_.close();
        if (!moved_) DeleteFileW(path_.c_str());
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    // Closed once renamed: every byte it holds was written, and closing cannot take the rename
    // back, so what closing says would change nothing (a write that Windows held back and lost
    // is told apart, as a delayed write failure). The Win32 error, or ERROR_SUCCESS.
    DWORD moveTo(const std::wstring& target, bool replace) {
        const DWORD error = renameRetried(file_.get(), target, replace);
        if (error != ERROR_SUCCESS) return error;
        moved_ = true;
        file_.close();
        return ERROR_SUCCESS;
    }

private:
    std::wstring path_;
    Handle file_;
    bool moved_ = false;
};

TemporaryFile::TemporaryFile(const std::string& path, const std::function<void(ByteSink&)>& fill)
    : made_(NewFile::nameTaken) {
    const Result<std::wstring> system = systemPathOf(path);
    if (!system) {
        made_ = system.problem();
        return;
    }
    Handle file = createdNew(*system, GENERIC_WRITE | DELETE);
    made_ = writtenInto(file, *system, fill);
    if (made_ && *made_ == NewFile::written) held_ = std::make_unique<Held>(*system, std::move(file));
}

TemporaryFile::~TemporaryFile() = default;

TemporaryFile::TemporaryFile(TemporaryFile&&) noexcept = default;

std::optional<Problem> TemporaryFile::replace(const std::string& to) {
    const Result<std::wstring> target = systemPathOf(to);
    if (!target) return target.problem();
    const DWORD error = held_->moveTo(*target, true);
    if (error == ERROR_SUCCESS) return std::nullopt;
    return Problem{systemMessage(error)};
}

Result<Moved> TemporaryFile::moveToFreeName(const std::string& to) {
    const Result<std::wstring> target = systemPathOf(to);
    if (!target) return target.problem();
    const DWORD error = held_->moveTo(*target, false);
    if (error == ERROR_SUCCESS) return Moved::moved;
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return Moved::nameTaken;
    return Problem{systemMessage(error)};
}

bool removeFile(const std::string& path) {
    const Result<std::wstring> system = systemPathOf(path);
    return system && DeleteFileW(system->c_str()) != FALSE;
}

bool removeFolder(const std::string& path) {
    const Result<std::wstring> system = systemPathOf(path);
    return system && RemoveDirectoryW(system->c_str()) != FALSE;
}

FolderListing listFolder(const std::string& path) {
    FolderListing listing;
    const Result<std::wstring> system = systemPathOf(path);
    if (!system) {
        listing.problem = system.problem();
        return listing;
    }
    const std::wstring pattern = *system + (system->ends_with(L'\\') ? L"*" : L"\\*");
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr,
                                           FIND_FIRST_EX_LARGE_FETCH);
    if (search == INVALID_HANDLE_VALUE) {
        // a drive's root has no "." or "..", so an empty one matches nothing
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND || !isFolderAttribute(attributesOf(*system)))
            listing.problem = Problem{systemMessage(error)};
        return listing;
    }
    do {
        const std::wstring_view name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        listing.entries.push_back({utf8Of(name), kindOf(*system, found)});
    } while (FindNextFileW(search, &found));
    if (const DWORD error = GetLastError(); error != ERROR_NO_MORE_FILES) listing.problem = Problem{systemMessage(error)};
    FindClose(search);
    return listing;
}

bool isFolder(const std::string& path) {
    const Result<std::wstring> system = systemPathOf(path);
    return system && isFolderAttribute(attributesOf(*system));
}

// The entry at `system` itself, as a listing of its folder gives it: a link is not followed.
std::optional<WIN32_FIND_DATAW> entryAt(const std::wstring& system) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(system.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    FindClose(search);
    return found;
}

std::optional<EntryKind> entryKindOf(const std::string& path) {
    const Result<std::wstring> system = systemPathOf(path);
    if (!system) return std::nullopt;
    const std::optional<DWORD> attributes = attributesOf(*system);
    if (!attributes) return std::nullopt;
    if ((*attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0)
        return (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::folder : EntryKind::file;
    const std::size_t separator = system->rfind(L'\\');
    const std::optional<WIN32_FIND_DATAW> found = entryAt(*system);
    if (!found) return EntryKind::file;
    return kindOf(system->substr(0, separator), *found);
}

bool isLink(const std::string& path) {
    const Result<std::wstring> system = systemPathOf(path);
    if (!system) return false;
    const std::optional<DWORD> attributes = attributesOf(*system);
    if (!attributes || (*attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return false;
    const std::optional<WIN32_FIND_DATAW> found = entryAt(*system);
    return !found || found->dwReserved0 == 0 || IsReparseTagNameSurrogate(found->dwReserved0);
}

// A character of four UTF-8 bytes takes two UTF-16 units; any other, and a byte outside UTF-8, one.
bool nameFits(std::string_view name) {
    std::size_t units = 0;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    return units <= 255;
}

// Each folder from the top down, "\\?\C:" and "\\?\UNC\server\share" being no folders to make.
std::optional<Problem> createFolders(const std::string& path) {
    const Result<std::wstring> system = systemPathOf(path);
    if (!system) return system.problem();
    const std::size_t firstName = system->starts_with(L"\\\\?\\UNC\\") ? system->find(L'\\', system->find(L'\\', 8) + 1)
                                                                     : system->find(L'\\', 4);
    for (std::size_t end = system->find(L'\\', firstName + 1);; end = system->find(L'\\', end + 1)) {
        const std::wstring folder = system->substr(0, end);
        if (folder.size() > firstName + 1 && !isFolderAttribute(attributesOf(folder))) {
            if (!CreateDirectoryW(folder.c_str(), nullptr)) {
                const DWORD error = GetLastError();
                if (!isFolderAttribute(attributesOf(folder)))
                    return Problem{error == ERROR_ALREADY_EXISTS ? kFileInTheWay : systemMessage(error)};
            }
        }
        if (end == std::wstring::npos) return std::nullopt;
    }
}

std::optional<Problem> folderObstacle(const std::string& path) {
    const Result<std::wstring> system = systemPathOf(path);
    if (!system) return system.problem();
    // from the folder itself upwards, the first that stands tells
    for (std::wstring folder = *system;;) {
        const std::optional<DWORD> attributes = attributesOf(folder);
        if (attributes) return isFolderAttribute(attributes) ? std::nullopt : std::optional(Problem{kFileInTheWay});
        const std::size_t separator = folder.rfind(L'\\');
        if (separator == std::wstring::npos || separator < 4) return std::nullopt;
        folder.erase(separator);
    }
}

namespace {

constexpr std::int64_t kFileTimeUnitsPerSecond = 10'000'000;

std::int64_t fileTimeOf(const FILETIME& time) {
    return static_cast<std::int64_t>(std::uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime);
}

}  // namespace

Standing standingAt(const std::string& path) {
    const Result<std::wstring> system = systemPathOf(path);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!system) return {StandingKind::unknown};
    if (!GetFileAttributesExW(system->c_str(), GetFileExInfoStandard, &data)) {
        const DWORD error = GetLastError();
        const bool absent = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY;
        return {absent ? StandingKind::nothing : StandingKind::unknown};
    }
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {StandingKind::folder};
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return {StandingKind::other};
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    return {StandingKind::plainFile, (fileTimeOf(now) - fileTimeOf(data.ftLastWriteTime)) / kFileTimeUnitsPerSecond};
}

void hideFile(const std::string& path) {
    const Result<std::wstring> system = systemPathOf(path);
    const std::optional<DWORD> attributes = system ? attributesOf(*system) : std::nullopt;
    if (attributes && (*attributes & FILE_ATTRIBUTE_HIDDEN) == 0)
        SetFileAttributesW(system->c_str(), *attributes | FILE_ATTRIBUTE_HIDDEN);
}

std::uint32_t processId() { return static_cast<std::uint32_t>(GetCurrentProcessId()); }

std::filesystem::path toPath(const std::string& text) { return std::filesystem::path(shownWideOf(text)); }

std::string fromPath(const std::filesystem::path& path) { return utf8Of(path.native()); }

}  // namespace murik::platform
