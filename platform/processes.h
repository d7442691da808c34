#pragma once
// Other processes, as far as the converter asks about them: whether one has ended.

#include <cstdint>

namespace murik::platform {

// True only when the system says that no process has the id `process` (Linux: kill(pid, 0) gives
// ESRCH; Windows: OpenProcess refuses the id as invalid). A process of another user, or one the
// system will not say anything about, counts as running.
bool processHasEnded(std::uint32_t process);

}  // namespace murik::platform
