// Runs of sources with names of arbitrary bytes: whatever the names, no preset a run gives out
// shares its file name, as a case-insensitive disk compares it, with another of the same folder.
// Each input line is one source: its first byte picks the folder (three of them, two differing
// only in case) and whether the source converts, the rest is its base name.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "batch/preset_folders.h"
#include "convert/case_folding.h"
#include "convert/name_characters.h"
#include "convert/preset_path.h"
#include "fuzz_check.h"

namespace {

using murik::fuzz::require;

// Folders that are not there, so that the check that names the presets meets nothing on disk.
constexpr std::string_view kFolders[] = {"/nonexistent/murik-fuzz/out", "/nonexistent/murik-fuzz/OUT",
                                         "/nonexistent/murik-fuzz/elsewhere"};
constexpr std::size_t kMostCharacters = murik::kFileNameCharacters + 1;  // a device name's "_" may follow

class NothingToTell final : public murik::FolderNotes {
public:
    void recordUnreadable(const std::string&) override {}
    void temporariesRemoved(const std::string&, std::size_t) override {}
};

void checkFolding(std::string_view name) {
    const std::string folded = murik::foldedCase(name);
    require(murik::foldedCase(folded) == folded, "folding twice changes the name again");
    require(murik::characterCount(folded) == murik::characterCount(name), "folding changes the number of characters");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    NothingToTell notes;
    murik::PresetFolders names(true, notes);
    std::size_t sources = 0;
    std::map<std::string, std::set<std::string>> taken;  // folded folder to the folded names given out
    for (std::size_t at = 0; at < input.size();) {
        std::size_t end = input.find('\n', at);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view line = input.substr(at, end - at);
        at = end + 1;
        if (line.empty()) continue;
        const auto choice = static_cast<unsigned char>(line[0]);
        const std::string_view folder = kFolders[choice % 3];
        const std::string_view presetName = line.substr(1);
        checkFolding(presetName);

        if (choice & 0x80) continue;  // this source failed: it asks for no name
        murik::PresetBytes bytes{};
        ++sources;
        std::memcpy(bytes.data(), &sources, sizeof sources);  // each source's preset its own
        const murik::Placed placed = names.place(std::string(folder), presetName, "/in/" + std::to_string(sources), bytes);
        if (placed.failure) continue;  // a name holding a zero byte names no file
        const murik::PresetPlacement& name = placed.placement;
        std::set<std::string>& inFolder = taken[murik::foldedCase(folder)];
        const std::string wanted = murik::foldedCase(murik::presetFileName(presetName));
        require(!inFolder.contains(murik::foldedCase(name.fileName)), "a name given out twice: " + name.fileName);
        require((name.change == murik::NameChange::takenInRun) == inFolder.contains(wanted),
                "told as taken although NAME.fxp was free, or not although it was taken");
        require(inFolder.contains(wanted) || murik::foldedCase(name.fileName) == wanted,
                "renamed although NAME.fxp was free: " + name.fileName);
        const std::string_view stem = std::string_view(name.fileName).substr(0, name.fileName.size() - 4);
        require(name.fileName.ends_with(".fxp") && murik::characterCount(stem) <= kMostCharacters,
                "a file name longer than its 24 characters: " + name.fileName);
        inFolder.insert(murik::foldedCase(name.fileName));
    }
    return 0;
}
