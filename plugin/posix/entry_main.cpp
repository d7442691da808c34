// Older Linux hosts look the entry up as "main", a name a C++ function cannot carry itself.
#include "plugin/entry.h"

extern "C" AEffect* vstPluginMainAsMain(audioMasterCallback host) __asm__("main");

AEffect* vstPluginMainAsMain(audioMasterCallback host) { return VSTPluginMain(host); }
