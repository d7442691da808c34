#include <windows.h>

#include "platform/processes.h"

namespace murik::platform {

// A process that is gone but whose handle another program still holds opens as before, and so
// still counts as running. Id 0, the idle process, is refused as invalid too.
bool processHasEnded(std::uint32_t process) {
    if (process == 0) return false;
    const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (handle != nullptr) {
        CloseHandle(handle);
        return false;
    }
    return GetLastError() == ERROR_INVALID_PARAMETER;
}

}  // namespace murik::platform
