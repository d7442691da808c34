/*
 * Picks the platform callers get: the replacement in place, else the system's own.
 */
#include "platform/platform.h"

namespace murik::platform {
namespace {
Platform* overridden = nullptr;
}

Platform& current() { return overridden != nullptr ? *overridden : systemPlatform(); }

ScopedOverride::ScopedOverride(Platform& replacement) : previous_(overridden) { overridden = &replacement; }

// Nested overrides must end in reverse order.
ScopedOverride::~ScopedOverride() { overridden = previous_; }

}  // namespace murik::platform
