/*
 * Finds an image in the resources of the module that holds the kit, returning an empty span when
 * it cannot be found or loaded.
 */
#include "kit/png_resource.h"

#include "kit/win32/kit_module.h"

namespace murik::kit {

std::span<const std::uint8_t> pngResource(int id) {
    const HMODULE module = kitModule();
    const HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), "PNG");
    if (found == nullptr) return {};
    const HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (bytes == nullptr) return {};
    // The span points straight at the module's resource memory, so nothing is copied or freed
    // here.
    return {static_cast<const std::uint8_t*>(bytes), SizeofResource(module, found)};
}

}  // namespace murik::kit
