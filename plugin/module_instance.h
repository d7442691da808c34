#pragma once
// The loaded module's instance handle, which the GUI kit needs for its resources and window class.

namespace murik {

// HINSTANCE on Windows; null where the system does not hand one over.
void* moduleInstance();
void setModuleInstance(void* instance);

}  // namespace murik
