#pragma once
// The file system as the converter uses it: every file it opens, creates, lists, renames or
// removes goes through here. Paths and names are UTF-8 text on every system: on Linux the bytes
// as the file system gives them; on Windows each call converts the path to UTF-16 and hands it
// over in its \\?\ form, so a path may be as long as Windows allows (32,767 units) and a name
// ending in a dot or a space means exactly that name. A Windows name holding a UTF-16 unit that
// pairs with nothing is carried as WTF-8 (platform/utf16_text.h), so it reaches the system unchanged.
// Every failure is a Problem (platform/problem.h) in the system's words.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_identity.h"
#include "platform/problem.h"

namespace murik::platform {

// The separator placed between a folder and a file name in paths we build.
char pathSeparator();

// Whether the system takes `c` between two names of a path: '/' on Linux, where a backslash is
// a character of a name like any other; '/' and '\\' on Windows.
bool isPathSeparator(char c);

// A file open for reading, which other programs may read, write or remove meanwhile. When it
// does not open (a folder does not either), the stream is failed from the start, and a read
// that fails later leaves the stream bad. Only a regular file opens: a fifo, a socket or a
// device (or a link to one) fails at once with kNotAFile, and opening never waits for a writer.
class ReadFile {
public:
    // What a folder listing just said stands at the path: where it saw a file to read (a
    // regular file, or a link to one), the look before opening is spared.
    enum class Listed { no, asFile };
    explicit ReadFile(const std::string& path, Listed listed = Listed::no);
    ~ReadFile();
    ReadFile(const ReadFile&) = delete;
    ReadFile& operator=(const ReadFile&) = delete;

    bool isOpen() const { return !problem_; }
    const std::optional<Problem>& problem() const { return problem_; }  // why it did not open
    std::istream& stream() { return stream_; }
    // Asked of the open file itself, so that a patch given twice costs no second open; none
    // when it is not open or the system cannot say. The quick one asks the system nothing more.
    std::optional<QuickIdentity> quickIdentity() const;
    std::optional<FileIdentity> identity() const;

private:
    class Buffer;
    std::unique_ptr<Buffer> buffer_;
    std::optional<Problem> problem_;
    std::istream stream_;
};

inline constexpr const char* kNotAFile = "not a file";

// What writeNewFile did where nothing failed.
enum class NewFile { written, nameTaken };

// Creates `path` as a new file, never opening one that exists (nameTaken), writes every byte
// and closes it. Whatever fails, no part of the new file is left behind.
Result<NewFile> writeNewFile(const std::string& path, std::span<const unsigned char> bytes);

// Receives a new file's bytes piece by piece, so that a long file need never be held whole.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::span<const unsigned char> bytes) = 0;
};

// The same, with the bytes that `fill` hands the sink it is given once the file is made; after
// a piece fails to go, the rest go nowhere and the file fails.
Result<NewFile> writeNewFile(const std::string& path, const std::function<void(ByteSink&)>& fill);

// True when `path` is a file that this program may not change: not one write permission bit
// (whoever runs it, root included) or none that lets this user write it; on Windows the
// read-only attribute, or a security that denies replacing it.
bool isReadOnlyFile(const std::string& path);

// What TemporaryFile::moveToFreeName did where nothing failed.
enum class Moved { moved, nameTaken };

// A new file written whole that is not yet where it belongs: moved into place once, over what
// stands there or only where nothing does, or else removed when it goes (a move that failed
// included). Windows keeps it open until it is moved and renames it through that handle, as
// MoveFileExW would open it again by its path (three more requests to Wine's server); Linux
// closes it once written, as a write can fail as late as that (NFS), and renames it by its path.
class TemporaryFile {
public:
    // Creates `path` as a new file, never opening one that exists, and writes every byte that
    // `fill` hands the sink, as writeNewFile does.
    TemporaryFile(const std::string& path, const std::function<void(ByteSink&)>& fill);
    ~TemporaryFile();
    TemporaryFile(TemporaryFile&&) noexcept;

    // written; nameTaken where something stood at the path, left as it was; or why it failed,
    // no part of the file left behind.
    const Result<NewFile>& made() const { return made_; }

    // Only where made() says written. Moves the file over `to`, replacing the file that stands
    // there, in one step of the file system; where it fails, `to` is untouched.
    std::optional<Problem> replace(const std::string& to);

    // Only where made() says written. Moves the file to `to` only while nothing stands there,
    // never replacing what does (nameTaken: `to` left as it is), in one step of the file system:
    // Linux renames without replacing, and where a file system cannot (EINVAL, ENOSYS), looks at
    // `to` first; Windows renames with ReplaceIfExists false.
    Result<Moved> moveToFreeName(const std::string& to);

private:
    class Held;  // the written file, as the system keeps it until it is moved or removed
    std::unique_ptr<Held> held_;
    Result<NewFile> made_;
};

// False when the file could not be removed or was not there.
bool removeFile(const std::string& path);

// Removes an empty folder (or a link to one); false when it could not.
bool removeFolder(const std::string& path);

// What a folder scan may enter or read. A link or junction to a folder is a `linkedFolder`, so
// that no scan ever follows one; a link to a file is a `file`, which reading opens like any
// other. A link whose target is missing is a `linkToNothing`; a fifo, a socket or a device (or a
// link to one) is `notAFile`. Windows lists every file as a `file`: reading it tells the rest.
enum class EntryKind { file, folder, linkedFolder, linkToNothing, notAFile };

struct FolderEntry {
    std::string name;
    EntryKind kind = EntryKind::notAFile;
};

// A listing that broke off holds the entries listed before, beside its problem.
struct FolderListing {
    std::vector<FolderEntry> entries;  // "." and ".." left out, in no particular order
    std::optional<Problem> problem;    // why the folder could not be listed (whole)
};

FolderListing listFolder(const std::string& path);

// True when a folder stands at `path` (a link to one included).
bool isFolder(const std::string& path);

// What stands at `path`, told as a folder listing tells its entries (a link to a file is a
// `file`); none when nothing does.
std::optional<EntryKind> entryKindOf(const std::string& path);

// True when `path` itself is a link or a junction, whatever it leads to (nothing included).
bool isLink(const std::string& path);

// True when a folder can hold an entry of this name for its length: at most 255 bytes on Linux,
// 255 UTF-16 units on Windows.
bool nameFits(std::string_view name);

// What stands at `path` itself, a link not followed: nothing (also where no folder is above
// it), a plain file (no link), a folder (a link to one included), anything else (a link to a
// file or to nothing, a fifo, a device), or unknown when the system would not say (no access).
// For a plain file, how long ago it was last written (negative when its time lies ahead of this
// machine's clock).
enum class StandingKind { nothing, plainFile, folder, other, unknown };
struct Standing {
    StandingKind kind = StandingKind::nothing;
    std::int64_t secondsSinceWritten = 0;
};
Standing standingAt(const std::string& path);

// Gives the file the hidden attribute on Windows, where a name starting with a dot hides
// nothing; elsewhere the dot hides it already.
void hideFile(const std::string& path);

// Makes the folder and every missing folder above it; a folder that stands already is no problem.
std::optional<Problem> createFolders(const std::string& path);

// What would keep createFolders(path) from making the folder, seen without making anything: a
// file where the folder or one above it should be, or a folder to make it in that this user may
// not write, told as createFolders tells it. Nothing when nothing in the way can be seen.
std::optional<Problem> folderObstacle(const std::string& path);

// This process's id, unique among the processes running.
std::uint32_t processId();

// std::filesystem paths for the UTF-8 texts we hold, for code that must hand one on.
std::filesystem::path toPath(const std::string& text);
std::string fromPath(const std::filesystem::path& path);

}  // namespace murik::platform
