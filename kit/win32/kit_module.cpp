#include "kit/win32/kit_module.h"

namespace murik::kit {
namespace {
const char anchor = 0;  // any address inside this module identifies it
}

HMODULE kitModule() {
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, &anchor,
                       &module);
    return module;
}

}  // namespace murik::kit
