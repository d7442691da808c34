#pragma once
// The routine a host calls to create the plug-in, exported by the module as VSTPluginMain and
// again as main.

#include "vst/aeffect.h"

// The new instance's AEffect, or null when the host answers 0 to audioMasterVersion or the
// instance cannot be made.
extern "C" AEffect* VSTPluginMain(audioMasterCallback host);
