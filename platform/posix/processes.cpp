#include <signal.h>

#include <cerrno>

#include "platform/processes.h"

namespace murik::platform {

// Signal 0 is never sent: the call only checks that the process is there.
bool processHasEnded(std::uint32_t process) {
    if (process == 0 || process > static_cast<std::uint32_t>(INT32_MAX)) return false;
    return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

}  // namespace murik::platform
