#pragma once
// The frame window's OLE drop target. Drops go to the view under the pointer, and no view of
// this kit takes one, so every drag is answered "no drop".

#include <ole2.h>

namespace murik::kit {

// A new target holding one reference for the caller.
IDropTarget* createDropRefusal();

}  // namespace murik::kit
