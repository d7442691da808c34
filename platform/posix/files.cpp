#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/files.h"

namespace murik::platform {
namespace {

constexpr std::size_t kReadChunk = 16 * 1024;

// The C library would cut such a path at its zero byte and so name another file.
bool holdsZero(const std::string& path) { return path.find('\0') != std::string::npos; }

const char* const kZeroInPath = "the path holds a zero byte";

std::string lastError() { return std::strerror(errno); }

EntryKind kindOfTarget(const std::string& path) {
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) return EntryKind::other;
    return S_ISREG(target.st_mode) ? EntryKind::file : EntryKind::other;
}

EntryKind kindOf(const std::string& folder, const dirent& entry) {
    const std::string path = folder + "/" + entry.d_name;
    unsigned char type = entry.d_type;
    if (type == DT_UNKNOWN) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0) return EntryKind::other;
        type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : S_ISLNK(status.st_mode) ? DT_LNK : 0;
    }
    if (type == DT_DIR) return EntryKind::folder;
    if (type == DT_REG) return EntryKind::file;
    return type == DT_LNK ? kindOfTarget(path) : EntryKind::other;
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
    explicit Buffer(int descriptor) : descriptor_(descriptor) {}
    ~Buffer() override {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

protected:
    // The stream turns the exception of a failed read into its bad state.
    int_type underflow() override {
        if (descriptor_ < 0) return traits_type::eof();
        ssize_t got = 0;
        do got = ::read(descriptor_, bytes_.data(), bytes_.size());
        while (got < 0 && errno == EINTR);
        if (got < 0) throw std::ios_base::failure(lastError());
        if (got == 0) return traits_type::eof();
        setg(bytes_.data(), bytes_.data(), bytes_.data() + got);
        return traits_type::to_int_type(bytes_[0]);
    }

private:
    int descriptor_;
    std::array<char, kReadChunk> bytes_{};
};

// A stream without a buffer would be bad, as after a failed read; one that did not open is failed.
ReadFile::ReadFile(const std::string& path) : stream_(nullptr) {
    int descriptor = holdsZero(path) ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (holdsZero(path)) {
        failure_ = kZeroInPath;
    } else if (descriptor < 0) {
        failure_ = lastError();
    } else if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(descriptor);
        descriptor = -1;
        failure_ = std::strerror(EISDIR);
    }
    buffer_ = std::make_unique<Buffer>(descriptor);
    stream_.rdbuf(buffer_.get());
    if (!isOpen()) stream_.setstate(std::ios::failbit);
}

ReadFile::~ReadFile() = default;

char pathSeparator() { return '/'; }

NewFile writeNewFile(const std::string& path, std::span<const unsigned char> bytes) {
    return writeNewFile(path, [bytes](ByteSink& sink) { sink.write(bytes); });
}

NewFile writeNewFile(const std::string& path, const std::function<void(ByteSink&)>& fill) {
    if (holdsZero(path)) return {NewFile::Status::failed, kZeroInPath};
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return errno == EEXIST ? NewFile{NewFile::Status::nameTaken, {}} : NewFile{NewFile::Status::failed, lastError()};
    DescriptorSink sink(descriptor);
    fill(sink);
    int error = sink.error();
    const bool closed = ::close(descriptor) == 0;
    if (error == 0 && closed) return {NewFile::Status::written, {}};
    if (error == 0) error = errno;
    ::unlink(path.c_str());
    return {NewFile::Status::failed, std::strerror(error)};
}

bool isReadOnlyFile(const std::string& path) {
    struct stat status {};
    if (holdsZero(path) || ::stat(path.c_str(), &status) != 0) return false;
    return S_ISREG(status.st_mode) && (status.st_mode & 0222) == 0;
}

bool replaceFile(const std::string& from, const std::string& to, std::string& reason) {
    if (holdsZero(from) || holdsZero(to)) {
        reason = kZeroInPath;
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) == 0) return true;
    reason = lastError();
    return false;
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
        listing.failure = holdsZero(path) ? kZeroInPath : lastError();
        return listing;
    }
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (entry == nullptr) {
            if (errno != 0) listing.failure = lastError();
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

std::string createFolders(const std::string& path) {
    if (holdsZero(path)) return kZeroInPath;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (!error || isFolder(path)) return {};
    const std::string obstacle = folderObstacle(path);
    return obstacle.empty() ? error.message() : obstacle;
}

std::string folderObstacle(const std::string& path) {
    if (holdsZero(path)) return kZeroInPath;
    for (std::filesystem::path folder(path); !folder.empty(); folder = folder.parent_path()) {
        struct stat status {};
        if (::stat(folder.c_str(), &status) == 0) return S_ISDIR(status.st_mode) ? "" : kFileInTheWay;
        if (folder == folder.parent_path()) break;
    }
    return {};
}

std::uint32_t processId() { return static_cast<std::uint32_t>(::getpid()); }

std::filesystem::path toPath(const std::string& text) { return std::filesystem::path(text); }

std::string fromPath(const std::filesystem::path& path) { return path.string(); }

}  // namespace murik::platform
