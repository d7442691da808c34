#pragma once
// The files and folders an OLE drag carries (CF_HDROP), as the kit hands them to views.

#include <ole2.h>

#include "kit/drop_data.h"

namespace murik::kit {

// Each path in UTF-8, in the source's order; empty when data holds no CF_HDROP.
DropData droppedFiles(IDataObject* data);

}  // namespace murik::kit
