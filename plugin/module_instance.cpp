/*
 * Keeps one handle for the whole module, null until setModuleInstance stores one.
 */
#include "plugin/module_instance.h"

namespace murik {
namespace {
void* instance_ = nullptr;
}

void* moduleInstance() { return instance_; }

void setModuleInstance(void* instance) { instance_ = instance; }

}  // namespace murik
