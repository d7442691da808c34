/*
 * Words the note on a folder whose record cannot be read.
 */
#include "batch/run_notes.h"

namespace murik {

std::string unreadableRecordText(const std::string& folder) {
    return "the record of presets in " + folder + " could not be read: nothing there is replaced in this conversion";
}

}  // namespace murik
