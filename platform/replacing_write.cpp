#include "platform/replacing_write.h"

#include <atomic>

#include "platform/temporary_names.h"

namespace murik::platform {
namespace {

// A name that another program took meanwhile is passed over; this many in a row would mean
// that something else is wrong.
constexpr int kNameAttempts = 100;

std::atomic<std::uint64_t> writes{0};

std::string folderOf(const std::string& path) {
    const std::size_t separator = path.rfind(pathSeparator());
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// The new file's path, or nothing with the reason.
std::optional<std::string> writeTemporary(const std::string& folder, const std::function<void(ByteSink&)>& fill,
                                          std::string& reason) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const std::string temporary = folder + temporaryFileName(processId(), writes++);
        const NewFile made = writeNewFile(temporary, fill);
        if (made.status == NewFile::Status::written) return temporary;
        if (made.status == NewFile::Status::failed) {
            reason = made.reason;
            return std::nullopt;
        }
    }
    reason = "no free name for a temporary file";
    return std::nullopt;
}

}  // namespace

std::uint64_t nextWriteSequence() { return writes.load(); }

std::optional<std::string> replacingObstacle(const std::string& path, std::string_view what) {
    if (isReadOnlyFile(path)) return "the " + std::string(what) + " is read-only";
    return std::nullopt;
}

std::optional<std::string> writeFileReplacing(const std::string& path, std::span<const unsigned char> bytes,
                                              std::string_view what) {
    return writeFileReplacing(path, [bytes](ByteSink& sink) { sink.write(bytes); }, what);
}

std::optional<std::string> writeFileReplacing(const std::string& path, const std::function<void(ByteSink&)>& fill,
                                              std::string_view what) {
    if (auto obstacle = replacingObstacle(path, what)) return obstacle;
    std::string reason;
    const std::optional<std::string> temporary = writeTemporary(folderOf(path), fill, reason);
    if (!temporary) return reason;
    if (!replaceFile(*temporary, path, reason)) {
        removeFile(*temporary);
        return reason;
    }
    return std::nullopt;
}

}  // namespace murik::platform
