// The names of a run over an output folder that already holds presets and other files: whatever
// stands there and whatever the run's names, a source lands only on a free name or on an older
// preset of its own patch, never on another patch's preset or any other file, and never on a
// name an earlier source of the run took. The folder is spelled several ways ("o", "O", "./o",
// "o/"), which the record must take for one.
//
// Input lines up to the first empty one are what stands in the folder: the first byte says
// what the file is (bit 0: a preset of that name's patch; bit 1: a preset of another patch;
// else other bytes) and its place (bits 2-4: k of the name's candidates), the rest is a name.
// Each later line is a source of the run: its first byte picks the spelling of the folder and
// whether it converts (bit 7), the rest is its name.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "batch/preset_names.h"
#include "batch/standing_presets.h"
#include "convert/case_folding.h"
#include "convert/preset_path.h"
#include "fuzz_check.h"

namespace {

using murik::fuzz::require;

constexpr std::string_view kSpellings[] = {"o", "O", "./o", "o/"};

class Shelf final : public murik::StandingPresets {
public:
    std::vector<murik::StandingFile> files;
    int asked = 0;
    std::vector<murik::StandingFile> filesIn(const std::string&) override {
        ++asked;
        return files;
    }
};

std::vector<std::string_view> linesOf(std::string_view input) {
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at <= input.size();) {
        std::size_t end = input.find('\n', at);
        if (end == std::string_view::npos) end = input.size();
        lines.push_back(input.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string_view> lines = linesOf({reinterpret_cast<const char*>(data), size});
    Shelf shelf;
    std::map<std::string, std::optional<std::string>> standing;  // folded name to its patch, if ours
    std::size_t line = 0;
    for (; line < lines.size() && !lines[line].empty(); ++line) {
        const auto what = static_cast<unsigned char>(lines[line][0]);
        const std::string_view name = lines[line].substr(1);
        const std::string fileName = murik::candidateFileName(name, 1 + ((what >> 2) & 7));
        std::optional<std::string> program;
        if (what & 1) program = murik::programNameFieldOf(name);
        else if (what & 2) program = "Another patch";
        if (standing.contains(murik::foldedCase(fileName))) continue;  // a folder holds a name once
        shelf.files.push_back({fileName, program});
        standing[murik::foldedCase(fileName)] = program;
    }

    murik::PresetNames names(shelf);
    std::set<std::string> taken;  // folded
    for (++line; line < lines.size(); ++line) {
        if (lines[line].empty()) continue;
        const auto choice = static_cast<unsigned char>(lines[line][0]);
        const std::string_view folder = kSpellings[choice % 4];
        const std::string_view presetName = lines[line].substr(1);
        const murik::PresetName name = names.nameFor(folder, presetName);
        const std::string folded = murik::foldedCase(name.fileName);

        require(!taken.contains(folded), "a name given out twice: " + name.fileName);
        const auto stands = standing.find(folded);
        if (name.replacesOwnPreset) {
            require(stands != standing.end() && stands->second &&
                        murik::samePatch(*stands->second, murik::programNameFieldOf(presetName)),
                    "replaces what is no older preset of its patch: " + name.fileName);
        } else {
            require(stands == standing.end(), "lands on a file that stands there: " + name.fileName);
        }
        const std::string wanted = murik::foldedCase(name.wanted);
        const bool wantedFree = !taken.contains(wanted) && !standing.contains(wanted);
        require(!name.renamed() || !wantedFree || name.replacesOwnPreset,
                "renamed although NAME.fxp was free: " + name.fileName);
        require(name.wantedTakenInRun == taken.contains(wanted), "wrong about NAME.fxp being taken in the run");
        require(name.holder.empty() == (!name.renamed() || wantedFree),
                "a holder named where there is none, or none named where there is one");
        if (choice & 0x80) continue;  // this source failed: it takes no name
        names.take(folder, name.fileName);
        taken.insert(folded);
    }
    require(shelf.asked <= 1, "the folder was read more than once");
    return 0;
}
