#pragma once
// The one whole-or-nothing writer: presets, the report and the record of presets are put on
// disk through it, so that none is ever left partly written.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/problem.h"

namespace murik::platform {

// What the caller has just seen at `path`, under the lock that keeps other runs from writing
// there meanwhile: where nothing stands, no read-only file can either, and nobody is asked.
enum class Target { unknown, nothingThere };

// Writes the bytes to a new temporary file of this write's own in the same folder
// (temporary_names.h) and moves it over `path` only once every byte was written (on Linux, the
// file closed cleanly too: TemporaryFile). An existing file at `path` that nobody may write is
// kept ("the `what` is read-only"), and so is every file this write did not make. On failure
// the temporary file is gone, an existing file at `path` is untouched, and the problem comes back.
std::optional<Problem> writeFileReplacing(const std::string& path, std::span<const unsigned char> bytes,
                                          std::string_view what, Target target = Target::unknown);

// The same for bytes that `fill` hands the sink piece by piece (TemporaryFile).
std::optional<Problem> writeFileReplacing(const std::string& path, const std::function<void(ByteSink&)>& fill,
                                          std::string_view what, Target target = Target::unknown);

// The same where the caller's listing of the folder showed nothing at `path`, and nothing of
// its own went there since: the new file is moved there only while nothing stands there, so
// that nobody is asked about a read-only file and nothing another program put there meanwhile
// is replaced. nameTaken says that something stood there: the temporary is gone, nothing changed.
Result<NewFile> writeFileToFreeName(const std::string& path, std::span<const unsigned char> bytes);

// What writeFileReplacing would meet at `path` that can be seen without writing, in its words;
// nothing when the write looks as if it would go.
std::optional<Problem> replacingObstacle(const std::string& path, std::string_view what);

// The sequence that the next write of this process starts from.
std::uint64_t nextWriteSequence();

}  // namespace murik::platform
