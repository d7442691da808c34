#pragma once
// Temporary preset files (preset_file.h) that a run which ended before its rename left behind:
// a killed process, a crash, a machine switched off.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace murik {

// The process whose write a file of this name is ("~murik-PID-N.tmp"); none for any other name.
std::optional<std::uint32_t> temporaryOwner(std::string_view fileName);

// Removes from `folder` (not its subfolders) the temporaries of processes that have ended and
// gives how many it removed. A temporary of a process still running is never touched.
std::size_t removeDeadTemporaries(const std::string& folder);

}  // namespace murik
