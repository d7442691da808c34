#pragma once
// The file names of one run's presets, so that no preset of a run overwrites another of the
// same run, and a run never destroys another patch's preset. A source's candidate names are
// NAME.fxp (preset_path.h), then PREFIX (k).fxp, k = 2, 3, ..., PREFIX the name's first
// 24 - len(" (k)") characters. Among them it takes the first that already holds its own preset
// (a preset of ours whose program name equals its own, ignoring case: samePatch), so re-running
// a folder rewrites the same files and adding a patch moves no preset to another number; else
// the first that no earlier source of the run took and nothing stands on. Anything else that
// stands on a name (another patch's preset, any other file) is kept. Folders compare in their
// normal form (path_normalisation.h), folders and names by foldedCase, as Windows compares file
// names, so a library gets the same names on every system and disk.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "batch/standing_presets.h"

namespace murik {

struct PresetName {
    std::string fileName;  // the name to write
    std::string wanted;    // NAME.fxp, the name it would have had
    // Who holds `wanted` when the source did not get it, in the spelling of the earlier source
    // of the run or of the file that stands there ("WARM PAD.fxp" for a later "Warm Pad").
    std::string holder = {};
    bool wantedTakenInRun = false;   // an earlier source of this run took `wanted`
    bool wantedHeldOnDisk = false;   // another patch's preset, or another file, stands on `wanted`
    bool replacesOwnPreset = false;  // `fileName` holds an older preset of the same patch
    bool renamed() const;  // another name than `wanted`, not only `wanted` as the folder spells it
};

class PresetNames {
public:
    // What stood in each folder is asked once, when the run first names a preset there.
    explicit PresetNames(StandingPresets& standing);

    // The name a preset of `presetName` gets in `folder` now; nothing is taken yet, so a source
    // that then fails leaves the name to the next one.
    PresetName nameFor(std::string_view folder, std::string_view presetName);

    // A converted source's preset took `fileName` in `folder` for the rest of the run.
    void take(std::string_view folder, std::string_view fileName);

private:
    struct Standing {
        std::string spelling;
        std::optional<std::string> patch;  // the folded name its program name stands for; none: not ours
    };
    struct Folder {
        std::unordered_map<std::string, Standing> standing;     // folded name to what stands there
        std::unordered_map<std::string, std::string> taken;     // folded name to its spelling in the run
        // Per patch, the standing presets of it that no source took yet, by k (1 for NAME.fxp).
        std::unordered_map<std::string, std::multimap<int, std::string>> ownByPatch;
        // Per folded NAME, a k below which every "(k)" name is known to be unavailable: names are
        // only ever added, so the search never starts again at 2 (a library of one name).
        std::unordered_map<std::string, int> searchFrom;
    };

    Folder& folder(std::string_view folder);
    std::optional<std::string> ownPreset(Folder& folder, std::string_view presetName, const std::string& patch) const;
    std::string freeName(Folder& folder, std::string_view presetName, const std::string& wanted) const;

    StandingPresets& standing_;
    std::unordered_map<std::string, Folder> folders_;  // by folded normal form
};

// A source's own name with " (k)" and a device's "_" as a candidate of the k-th place: k = 1 is
// NAME.fxp itself.
std::string candidateFileName(std::string_view presetName, int k);

}  // namespace murik
