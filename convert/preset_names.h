#pragma once
// The file names of one run's presets, so that no preset of a run overwrites another of the
// same run. In run order the first converted source keeps NAME.fxp (preset_path.h); a later one
// whose NAME an earlier converted source already took in the same folder is written as
// PREFIX (k).fxp, k = 2, 3, ... the smallest whose name no earlier source took there, PREFIX
// the name's first 24 - len(" (k)") characters. Folders and names compare by foldedCase, as
// Windows compares file names, so a library gets the same names on every system and disk.
// Files that were there before the run play no part: they are replaced as always.

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace murik {

struct PresetName {
    std::string fileName;  // the name to write
    std::string wanted;    // NAME.fxp, the name it would have had
    bool renamed() const { return fileName != wanted; }
};

class PresetNames {
public:
    // The name a preset of `presetName` gets in `folder` now; nothing is taken yet, so a source
    // that then fails leaves the name to the next one.
    PresetName nameFor(std::string_view folder, std::string_view presetName) const;

    // A converted source's preset took `fileName` in `folder` for the rest of the run.
    void take(std::string_view folder, std::string_view fileName);

private:
    using Key = std::pair<std::string, std::string>;  // folded folder, folded file name
    bool taken(const std::string& folder, std::string_view fileName) const;

    std::set<Key> taken_;
    // Per folded folder and NAME, a k below which every "(k)" name is known to be taken: names
    // are only ever added, so the search never starts again at 2 (a library of one name).
    mutable std::map<Key, int> searchFrom_;
};

}  // namespace murik
