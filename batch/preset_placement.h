#pragma once
// How a run named one source's preset, as one value: the lines, the report, the plug-in's box
// and the JSON report all tell it from here.

#include <string>

namespace murik {

// Why the preset did not get the path its own name gives.
enum class NameChange {
    none,
    deviceName,              // CON.fxp: CON_.fxp
    nameWindowsCannotHold,   // a:b.fxp: a_b.fxp
    takenInRun,              // an earlier source of this run took it
    heldByPreset,            // another patch's preset stands there, and is kept
    heldByFile,              // a file that is no preset of ours stands there, and is kept
    heldByFolder,            // a folder stands there
    folderRenamed,           // a folder of its path is one that Windows cannot hold
};

struct PresetPlacement {
    std::string fileName;    // its name in its folder
    NameChange change = NameChange::none;
    // The path its own name gives, when it got another: for a name taken or held, spelled as
    // the file that holds it; for a renamed folder, with the folder as named.
    std::string wantedPath = {};
    bool replacesOwn = false;  // it replaces this source's own earlier preset
    bool renamed() const { return change != NameChange::none; }
    bool heldOnDisk() const {
        return change == NameChange::heldByPreset || change == NameChange::heldByFile ||
               change == NameChange::heldByFolder;
    }
};

}  // namespace murik
