#pragma once
// The identity of a file open on Windows, as fileIdentityOf gives it (platform/file_identity.h).

#include <windows.h>

#include <optional>

#include "platform/file_identity.h"

namespace murik::platform {

std::optional<FileIdentity> identityOfHandle(HANDLE file);

}  // namespace murik::platform
