#include "plugin/entry.h"

#include "plugin/a_plugin.h"

extern "C" AEffect* VSTPluginMain(audioMasterCallback host) {
    if (queryHostVersion(host) == 0) return nullptr;
    // No exception may cross into the host.
    try {
        return (new murik::APlugin(host))->getAeffect();
    } catch (...) {
        return nullptr;
    }
}
