#include <unistd.h>

#include "platform/console.h"

namespace murik::platform {

bool standardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace murik::platform
