#pragma once
// Names every Windows holds. A preset's file name and the subfolders mirrored below the export
// folder are made on one system and copied to another, so no system writes a name Windows
// refuses: each character it cannot hold in a name (< > : " / \ | ? * and U+0001 to U+001F)
// becomes "_", and a device name gets its "_" (device_names.h). Such a name is reported as
// renamed.

#include <string>
#include <string_view>

namespace murik {

// "Lead:Colon?" gives "Lead_Colon_", "back\slash" gives "back_slash", "CON" gives "CON_"; a name
// Windows holds stays as it is, character for character.
std::string nameWindowsHolds(std::string_view name);

// Why a preset that wanted `wantedPath` got another path from nameWindowsHolds, in words for
// the line of its source: "a device name on Windows" or "a name Windows cannot hold".
std::string_view whyWindowsRenamed(std::string_view wantedPath);

// Whether that was for a device name.
bool namesADevice(std::string_view wantedPath);

}  // namespace murik
