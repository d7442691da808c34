#include <windows.h>

#include <cstdint>

#include "platform/clock.h"

namespace murik::platform {
namespace {

std::int64_t ticksOf(const SYSTEMTIME& time) {
    FILETIME file{};
    SystemTimeToFileTime(&time, &file);
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(file.dwHighDateTime) << 32) | file.dwLowDateTime);
}

}  // namespace

LocalTime localTimeNow() {
    // one instant in both forms, so that the offset is the one in force at that instant
    SYSTEMTIME utc{};
    GetSystemTime(&utc);
    SYSTEMTIME local = utc;
    SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local);
    constexpr std::int64_t kTicksPerMinute = 60LL * 10'000'000;  // FILETIME counts 100 ns
    const auto offset = static_cast<int>((ticksOf(local) - ticksOf(utc)) / kTicksPerMinute);
    return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond, offset};
}

}  // namespace murik::platform
