// Windows hands the module its instance handle only here.
#include <windows.h>

#include "plugin/module_instance.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/) {
    if (reason == DLL_PROCESS_ATTACH) murik::setModuleInstance(instance);
    return TRUE;
}
