#pragma once

namespace murik::platform {

// True when standard error is an interactive terminal, where a progress line helps.
bool standardErrorIsTerminal();

}  // namespace murik::platform
