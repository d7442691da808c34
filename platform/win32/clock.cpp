#include <windows.h>

#include "platform/clock.h"

namespace murik::platform {

LocalTime localTimeNow() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

}  // namespace murik::platform
