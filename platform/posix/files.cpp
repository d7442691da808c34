#include <dirent.h>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/files.h"

namespace murik::platform {
namespace {

constexpr std::size_t kReadChunk = 16 * 1024;

// The C library would cut such a path at its zero byte and so name another file.
bool holdsZero(const std::string& path) { return path.find('\0') != std::string::npos; }

const char* const kZeroInPath = "the path holds a zero byte";

std::string lastError() { return std::strerror(errno); }

EntryKind kindOfMode(mode_t mode) {
    if (S_ISDIR(mode)) return EntryKind::folder;
    return S_ISREG(mode) ? EntryKind::file : EntryKind::notAFile;
}

// A target that cannot be looked at for another reason (no access) is taken as a file, so that
// reading it says why.
EntryKind kindOfTarget(const std::string& path) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0)
        return errno == ENOENT || errno == ELOOP ? EntryKind::linkToNothing : EntryKind::file;
    const EntryKind kind = kindOfMode(target.st_mode);
    return kind == EntryKind::folder ? EntryKind::linkedFolder : kind;
}

EntryKind kindOf(const std::string& folder, const dirent& entry) {
    const std::string path = folder + "/" + entry.d_name;
    if (entry.d_type == DT_LNK) return kindOfTarget(path);
    if (entry.d_type == DT_DIR) return EntryKind::folder;
    if (entry.d_type == DT_REG) return EntryKind::file;
    if (entry.d_type != DT_UNKNOWN) return EntryKind::notAFile;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return EntryKind::file;
    return S_ISLNK(status.st_mode) ? kindOfTarget(path) : kindOfMode(status.st_mode);
}

// Looked at before opening, as opening a device can do more than read it, unless a listing just
// saw a file there; and again once open, in case another program put something else there
// meanwhile: the descriptor, and in `status` what the open file is. Opening never waits for a
// fifo's writer.
Result<int> openRegularFile(const std::string& path, ReadFile::Listed listed, struct stat& status) {
    if (holdsZero(path)) return Problem{kZeroInPath};
    if (listed != ReadFile::Listed::asFile && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
        return Problem{S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : kNotAFile};
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) return Problem{lastError()};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return Problem{S_ISDIR(status.st_mode) ? std::strerror(EISDIR) : kNotAFile};
    }
    return descriptor;
}

bool writeAll(int descriptor, std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Writes every piece until one fails, and remembers why.
class DescriptorSink final : public ByteSink {
public:
    explicit DescriptorSink(int descriptor) : descriptor_(descriptor) {}
    void write(std::span<const unsigned char> bytes) override {
        if (error_ == 0 && !writeAll(descriptor_, bytes)) error_ = errno != 0 ? errno : EIO;
    }
    int error() const { return error_; }

private:
    int descriptor_;
    int error_ = 0;
};

const char* const kFileInTheWay = "a file stands where a folder should be";

}  // namespace

// Without a file (-1) it holds no bytes.
class ReadFile::Buffer final : public std::streambuf {
public:
    Buffer(int descriptor, std::optional<FileIdentity> identity) : descriptor_(descriptor), identity_(identity) {}
    ~Buffer() override {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    const std::optional<FileIdentity>& identity() const { return identity_; }

protected:
    // The stream turns the exception of a failed read into its bad state.
    int_type underflow() override {
        if (descriptor_ < 0) return traits_type::eof();
        ssize_t got = 0;
        do got = ::read(descriptor_, bytes_.data(), bytes_.size());
        while ((got < 0 && errno == EINTR) || (got < 0 && errno == EAGAIN && waitsFromNowOn()));
        if (got < 0) throw std::ios_base::failure(lastError());
        if (got == 0) return traits_type::eof();
        setg(bytes_.data(), bytes_.data(), bytes_.data() + got);
        return traits_type::to_int_type(bytes_[0]);
    }

private:
    // Opened without waiting, a regular file reads as any other; a file system that passes the
    // flag on (FUSE) could refuse a read that would wait, and only then is the flag cleared.
    bool waitsFromNowOn() {
        const int flags = ::fcntl(descriptor_, F_GETFL);
        return flags >= 0 && (flags & O_NONBLOCK) != 0 && ::fcntl(descriptor_, F_SETFL, flags & ~O_NONBLOCK) == 0;
    }

    int descriptor_;
    std::optional<FileIdentity> identity_;  // as the open file's status gave it
    std::array<char, kReadChunk> bytes_;  // filled by each read before any of it is looked at
};

// A stream without a buffer would be bad, as after a failed read; one that did not open is failed.
ReadFile::ReadFile(const std::string& path, Listed listed) : stream_(nullptr) {
    struct stat status {};
    const Result<int> descriptor = openRegularFile(path, listed, status);
    if (!descriptor) problem_ = descriptor.problem();
    std::optional<FileIdentity> identity;
    if (descriptor)
        identity = FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
    buffer_ = std::make_unique<Buffer>(descriptor ? *descriptor : -1, identity);
    stream_.rdbuf(buffer_.get());
    if (!isOpen()) stream_.setstate(std::ios::failbit);
}

ReadFile::~ReadFile() = default;

// The status of the open file gave the whole identity already.
std::optional<QuickIdentity> ReadFile::quickIdentity() const {
    if (!buffer_->identity()) return std::nullopt;
    return QuickIdentity{*buffer_->identity(), true};
}

std::optional<FileIdentity> ReadFile::identity() const { return buffer_->identity(); }

char pathSeparator() { return '/'; }

bool isPathSeparator(char c) { return c == '/'; }

Result<NewFile> writeNewFile(const std::string& path, std::span<const unsigned char> bytes) {
    return writeNewFile(path, [bytes](ByteSink& sink) { sink.write(bytes); });
}

Result<NewFile> writeNewFile(const std::string& path, const std::function<void(ByteSink&)>& fill) {
    if (holdsZero(path)) return Problem{kZeroInPath};
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) return errno == EEXIST ? Result<NewFile>(NewFile::nameTaken) : Problem{lastError()};
    DescriptorSink sink(descriptor);
    fill(sink);
    int error = sink.error();
    const bool closed = ::close(descriptor) == 0;
    if (error == 0 && closed) return NewFile::written;
    if (error == 0) error = errno;
    ::unlink(path.c_str());
    return Problem{std::strerror(error)};
}

// Renaming over a file needs only the folder's permission, so the file's own is asked here. The
// mode bits count for root as well, whom the access check would let write anything. A read-only
// file system is left to the write, which names it.
bool isReadOnlyFile(const std::string& path) {
    struct stat status {};
    if (holdsZero(path) || ::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    if ((status.st_mode & 0222) == 0) return true;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

// Closed once written, and removed unless it was moved.
class TemporaryFile::Held {
public:
    explicit Held(std::string path) : path_(std::move(path)) {}
    ~Held() {
        if (!moved_) ::unlink(path_.c_str());
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

    const std::string& path() const { return path_; }
    void moved() { moved_ = true; }

private:
    std::string path_;
    bool moved_ = false;
};

TemporaryFile::TemporaryFile(const std::string& path, const std::function<void(ByteSink&)>& fill)
    : made_(writeNewFile(path, fill)) {
    if (made_ && *made_ == NewFile::written) held_ = std::make_unique<Held>(path);
}

TemporaryFile::~TemporaryFile() = default;

TemporaryFile::TemporaryFile(TemporaryFile&&) noexcept = default;

std::optional<Problem> TemporaryFile::replace(const std::string& to) {
    if (holdsZero(to)) return Problem{kZeroInPath};
    if (std::rename(held_->path().c_str(), to.c_str()) != 0) return Problem{lastError()};
    held_->moved();
    return std::nullopt;
}

Result<Moved> TemporaryFile::moveToFreeName(const std::string& to) {
    if (holdsZero(to)) return Problem{kZeroInPath};
    const char* from = held_->path().c_str();
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno == EEXIST) return Moved::nameTaken;
        if (errno != EINVAL && errno != ENOSYS) return Problem{lastError()};
        // a file system that cannot rename so (some network ones): looked at first, the rename a step later
        struct stat status {};
        if (::lstat(to.c_str(), &status) == 0) return Moved::nameTaken;
        if (std::rename(from, to.c_str()) != 0) return Problem{lastError()};
    }
    held_->moved();
    return Moved::moved;
}

bool removeFile(const std::string& path) { return !holdsZero(path) && ::unlink(path.c_str()) == 0; }

bool removeFolder(const std::string& path) {
    if (holdsZero(path)) return false;
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) return ::unlink(path.c_str()) == 0;
    return ::rmdir(path.c_str()) == 0;
}

FolderListing listFolder(const std::string& path) {
    FolderListing listing;
    DIR* folder = holdsZero(path) ? nullptr : ::opendir(path.c_str());
    if (folder == nullptr) {
        listing.problem = Problem{holdsZero(path) ? kZeroInPath : lastError()};
        return listing;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (entry == nullptr) {
            if (errno != 0) listing.problem = Problem{lastError()};
            break;
        }
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        listing.entries.push_back({name, kindOf(path, *entry)});
    }
    ::closedir(folder);
    return listing;
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return !holdsZero(path) && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<EntryKind> entryKindOf(const std::string& path) {
    struct stat status {};
    if (holdsZero(path) || ::lstat(path.c_str(), &status) != 0) return std::nullopt;
    return S_ISLNK(status.st_mode) ? kindOfTarget(path) : kindOfMode(status.st_mode);
}

bool isLink(const std::string& path) {
    struct stat status {};
    return !holdsZero(path) && ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool nameFits(std::string_view name) { return name.size() <= NAME_MAX; }

std::optional<Problem> createFolders(const std::string& path) {
    if (holdsZero(path)) return Problem{kZeroInPath};
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error || isFolder(path)) return std::nullopt;
    std::optional<Problem> obstacle = folderObstacle(path);
    return obstacle ? obstacle : Problem{error.message()};
}

std::optional<Problem> folderObstacle(const std::string& path) {
    if (holdsZero(path)) return Problem{kZeroInPath};
    for (std::filesystem::path folder(path); !folder.empty(); folder = folder.parent_path()) {
        struct stat status {};
        if (::stat(folder.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) return Problem{kFileInTheWay};
            // the folder stands, or the first one to make goes into this one; root's rights count as the system gives them
            const bool toMake = folder != std::filesystem::path(path);
            if (toMake && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 && errno == EACCES)
                return Problem{std::strerror(EACCES)};
            return std::nullopt;
        }
        if (folder == folder.parent_path()) break;
    }
    return std::nullopt;
}

Standing standingAt(const std::string& path) {
    struct stat status {};
    if (holdsZero(path)) return {StandingKind::unknown};
    if (::lstat(path.c_str(), &status) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? StandingKind::nothing : StandingKind::unknown};
    if (S_ISDIR(status.st_mode)) return {StandingKind::folder};
    if (S_ISLNK(status.st_mode)) return {isFolder(path) ? StandingKind::folder : StandingKind::other};
    if (!S_ISREG(status.st_mode)) return {StandingKind::other};
    return {StandingKind::plainFile, static_cast<std::int64_t>(std::time(nullptr) - status.st_mtime)};
}

void hideFile(const std::string&) {}

std::uint32_t processId() { return static_cast<std::uint32_t>(::getpid()); }

std::filesystem::path toPath(const std::string& text) { return std::filesystem::path(text); }

std::string fromPath(const std::filesystem::path& path) { return path.string(); }

}  // namespace murik::platform
