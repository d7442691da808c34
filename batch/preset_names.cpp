/*
 * Chooses preset file names from two records per folder: what stood there when the folder was
 * first asked about, and what the run has taken since. nameFor looks for the patch's own preset,
 * then for a free name, but reserves nothing. take must therefore follow each converted preset
 * before the next nameFor, or two sources could get one name. Lookups go by folded names; the
 * spellings are kept beside them for writing and for messages.
 */
#include "batch/preset_names.h"

#include <charconv>

#include "convert/case_folding.h"
#include "convert/name_characters.h"
#include "convert/path_normalisation.h"
#include "convert/preset_path.h"
#include "convert/windows_names.h"
#include "platform/code_page.h"

namespace murik {
namespace {

// What two presets of one patch share: their program name, folded by the names rule.
std::string patchKeyOf(std::string_view programName) { return foldedCase(platform::nameOfPresetText(programName)); }

// The k of a folded "PREFIX (K).FXP" (1 when it has no number), or 0 when it has none to give.
int numberIn(std::string_view foldedName) {
    if (!foldedName.ends_with(").FXP")) return 1;
    // Cuts off the five characters of ").FXP": "PAD (12).FXP" leaves "PAD (12", whose digits are
    // "12".
    const std::string_view stem = foldedName.substr(0, foldedName.size() - 5);
    const std::size_t open = stem.rfind(" (");
    if (open == std::string_view::npos) return 1;
    const std::string_view digits = stem.substr(open + 2);
    int k = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    // Only a number as candidateFileName writes it counts: "(1)", "(02)", "(2A)" and one too large
    // for an int all give 1. Empty digits already fail in from_chars, so digits[0] is not read
    // then.
    if (error != std::errc() || end != digits.data() + digits.size() || k < 2 || digits[0] == '0') return 1;
    return k;
}

}  // namespace

std::string candidateFileName(std::string_view presetName, int k) {
    if (k <= 1) return presetFileName(presetName);
    // "aux.old (2)" would still open a device, and "a:b (2)" no Windows holds, so the rule of
    // windows_names.h applies here too.
    const std::string number = " (" + std::to_string(k) + ")";
    // The number takes its room from the prefix: " (2)" costs four characters and " (10)" five, so
    // the end of a long name is cut and never its number.
    return nameWindowsHolds(std::string(firstCharacters(presetName, kFileNameCharacters - number.size())) + number) +
           ".fxp";
}

bool PresetName::renamed() const { return foldedCase(fileName) != foldedCase(wanted); }

PresetNames::PresetNames(StandingPresets& standing) : standing_(standing) {}

PresetNames::Folder& PresetNames::folder(std::string_view path) {
    const auto [at, added] = folders_.try_emplace(foldedCase(normalisedPath(path)));
    Folder& folder = at->second;
    if (!added) return folder;
    for (StandingFile& file : standing_.filesIn(std::string(path))) {
        const std::string folded = foldedCase(file.name);
        std::optional<std::string> patch;
        // A file without a program name gets no patch, so it blocks its name but is never taken
        // for a source's own preset.
        if (file.programName) {
            patch = patchKeyOf(*file.programName);
            folder.ownByPatch[*patch].emplace(numberIn(folded), folded);
        }
        folder.standing.insert_or_assign(folded, Standing{std::move(file.name), std::move(patch)});
    }
    return folder;
}

// The first of the source's candidates that holds a preset of its patch, by k; any k may be it.
std::optional<std::string> PresetNames::ownPreset(Folder& folder, std::string_view presetName,
                                                  const std::string& patch) const {
    // NAME.fxp first, whose own name may look numbered ("Pad (2)")
    const std::string wanted = foldedCase(presetFileName(presetName));
    // A standing "Pad (2).fxp" is filed under k = 2, for which the loop below would build "Pad (2)
    // (2).fxp" and miss it.
    const auto stands = folder.standing.find(wanted);
    if (stands != folder.standing.end() && stands->second.patch == patch && !folder.taken.contains(wanted))
        return stands->second.spelling;
    const auto own = folder.ownByPatch.find(patch);
    if (own == folder.ownByPatch.end()) return std::nullopt;
    // The lowest k comes first. A preset of this patch may stand under an unrelated name, so it
    // counts only if the candidate for its k folds to that name.
    for (const auto& [k, folded] : own->second)
        if (foldedCase(candidateFileName(presetName, k)) == folded) return folder.standing.at(folded).spelling;
    return std::nullopt;
}

std::string PresetNames::freeName(Folder& folder, std::string_view presetName, const std::string& wanted) const {
    const auto unavailable = [&folder](const std::string& name) {
        const std::string folded = foldedCase(name);
        return folder.taken.contains(folded) || folder.standing.contains(folded);
    };
    if (!unavailable(wanted)) return wanted;
    // A reference, so the search moves the stored k on. It stays at the name returned, which is
    // still free until take() records it.
    int& k = folder.searchFrom.try_emplace(foldedCase(wanted), 2).first->second;
    while (unavailable(candidateFileName(presetName, k))) ++k;
    return candidateFileName(presetName, k);
}

PresetName PresetNames::nameFor(std::string_view path, std::string_view presetName) {
    Folder& record = folder(path);
    PresetName name{presetFileName(presetName), presetFileName(presetName)};
    const std::string foldedWanted = foldedCase(name.wanted);
    if (const auto taken = record.taken.find(foldedWanted); taken != record.taken.end()) {
        name.wantedTakenInRun = true;
        name.holder = taken->second;
    } else if (const auto stands = record.standing.find(foldedWanted); stands != record.standing.end()) {
        name.holder = stands->second.spelling;
    }
    const std::optional<std::string> own = ownPreset(record, presetName, patchKeyOf(programNameFieldOf(presetName)));
    name.fileName = own ? *own : freeName(record, presetName, name.wanted);
    name.replacesOwnPreset = own.has_value();
    const bool gotWanted = foldedCase(name.fileName) == foldedWanted;
    // Both flags can be false for a renamed preset: if its own stands on "Pad (2).fxp" and nothing
    // on "Pad.fxp", it keeps the number and has no holder.
    name.wantedHeldOnDisk = !gotWanted && !name.wantedTakenInRun && !name.holder.empty();
    if (gotWanted) name.holder.clear();
    return name;
}

void PresetNames::take(std::string_view path, std::string_view fileName) {
    Folder& record = folder(path);
    const std::string folded = foldedCase(fileName);
    record.taken.try_emplace(folded, fileName);
    const auto stands = record.standing.find(folded);
    if (stands == record.standing.end() || !stands->second.patch) return;
    // Withdraws the preset just rewritten, so that a second "Pad" in the run moves on to its own
    // "Pad (2).fxp" instead of being given "Pad.fxp" again. Several names can share one k, hence
    // the search by name.
    auto& own = record.ownByPatch[*stands->second.patch];
    const auto [first, last] = own.equal_range(numberIn(folded));
    for (auto at = first; at != last; ++at)
        if (at->second == folded) {
            own.erase(at);
            return;
        }
}

}  // namespace murik
