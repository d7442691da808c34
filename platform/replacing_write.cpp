#include "platform/replacing_write.h"

#include <atomic>

#include "platform/temporary_names.h"

namespace murik::platform {
namespace {

// A name that another program took meanwhile is passed over; this many in a row would mean
// that something else is wrong.
constexpr int kNameAttempts = 100;

std::atomic<std::uint64_t> writes{0};

// Asked once: a process keeps its id, and every name would otherwise cost a system call.
std::uint32_t thisProcess() {
    static const std::uint32_t process = processId();
    return process;
}

std::string folderOf(const std::string& path) {
    const std::size_t separator = path.rfind(pathSeparator());
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

// A new file of this write's own in `folder`, under the first of its names that nothing stands on.
Result<TemporaryFile> writeTemporary(const std::string& folder, const std::function<void(ByteSink&)>& fill) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        TemporaryFile temporary(folder + temporaryFileName(thisProcess(), writes++), fill);
        if (!temporary.made()) return temporary.made().problem();
        if (*temporary.made() == NewFile::written) return temporary;
    }
    return Problem{"no free name for a temporary file"};
}

}  // namespace

std::uint64_t nextWriteSequence() { return writes.load(); }

std::optional<Problem> replacingObstacle(const std::string& path, std::string_view what) {
    if (isReadOnlyFile(path)) return Problem{"the " + std::string(what) + " is read-only"};
    return std::nullopt;
}

std::optional<Problem> writeFileReplacing(const std::string& path, std::span<const unsigned char> bytes,
                                          std::string_view what, Target target) {
    return writeFileReplacing(path, [bytes](ByteSink& sink) { sink.write(bytes); }, what, target);
}

std::optional<Problem> writeFileReplacing(const std::string& path, const std::function<void(ByteSink&)>& fill,
                                          std::string_view what, Target target) {
    if (target != Target::nothingThere)
        if (auto obstacle = replacingObstacle(path, what)) return obstacle;
    Result<TemporaryFile> temporary = writeTemporary(folderOf(path), fill);
    if (!temporary) return temporary.problem();
    return temporary->replace(path);
}

Result<NewFile> writeFileToFreeName(const std::string& path, std::span<const unsigned char> bytes) {
    Result<TemporaryFile> temporary = writeTemporary(folderOf(path), [bytes](ByteSink& sink) { sink.write(bytes); });
    if (!temporary) return temporary.problem();
    const Result<Moved> moved = temporary->moveToFreeName(path);
    if (!moved) return moved.problem();
    return *moved == Moved::moved ? NewFile::written : NewFile::nameTaken;
}

}  // namespace murik::platform
