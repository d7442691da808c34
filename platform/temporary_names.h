#pragma once
// The names of the whole-or-nothing writer's temporary files (platform/replacing_write.h),
// "~murik-PID-N.tmp": made and recognised here alone, so that the writer and whoever clears the
// temporaries of ended runs never disagree on them.

#include <cstdint>
#include <string>
#include <string_view>

namespace murik::platform {

// The temporary file name of the `sequence`th write of process `process`: no other writer's at
// the same time, and short, so that a folder that takes a preset takes it.
std::string temporaryFileName(std::uint32_t process, std::uint64_t sequence);

// Whether `fileName` is a name that temporaryFileName gives.
bool isTemporaryName(std::string_view fileName);

}  // namespace murik::platform
