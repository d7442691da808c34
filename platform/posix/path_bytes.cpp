/*
 * Passes a POSIX path's bytes to lowerHex as they stand, without converting them.
 */
#include "platform/path_bytes.h"

namespace murik::platform {

std::string pathBytesHex(const std::string& path) { return lowerHex(path); }

}  // namespace murik::platform
