#include <io.h>

#include <cstdio>

#include "platform/console.h"

namespace murik::platform {

bool standardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace murik::platform
