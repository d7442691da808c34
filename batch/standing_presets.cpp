/*
 * Lists a folder and recognises presets by their content. filesIn reads the start of each file
 * with the right ending, and programNameOfPreset checks size and header before it takes the name
 * field. programNameFieldOf makes the matching field for a name about to be used, and samePatch
 * compares two such fields.
 */
#include "batch/standing_presets.h"

#include <algorithm>
#include <array>

#include "convert/case_folding.h"
#include "convert/path_normalisation.h"
#include "convert/preset_writer.h"
#include "platform/code_page.h"
#include "platform/files.h"

namespace murik {
namespace {

constexpr std::size_t kHeaderSize = 28;
constexpr std::size_t kProgramNameSize = 28;

// The fixed header every preset of ours starts with: "CcnK", 8240, "FxCk", 1, "Muri", 1, 2048.
constexpr std::array<unsigned char, kHeaderSize> kHeader = {'C', 'c', 'n', 'K', 0, 0, 0x20, 0x30, 'F', 'x', 'C', 'k',
                                                            0,   0,   0,   1,   'M', 'u', 'r', 'i', 0, 0, 0, 1,
                                                            0,   0,   8,   0};

bool looksLikeOurs(std::string_view name) {
    // The length test comes first, as the subtraction would wrap around for a name shorter than
    // four bytes.
    return name.size() >= 4 && foldedCase(name.substr(name.size() - 4)) == ".FXP";
}

// At most one byte past a preset, so that a longer file is told from one.
std::string firstBytes(const std::string& path) {
    platform::ReadFile file(path);
    std::string bytes(kPresetSize + 1, '\0');
    file.stream().read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cut to what was really read. A short file gives a short string and one that did not open an
    // empty one, and both then fail the exact size test.
    bytes.resize(file.isOpen() ? static_cast<std::size_t>(std::max<std::streamsize>(file.stream().gcount(), 0)) : 0);
    return bytes;
}

}  // namespace

std::optional<std::string> programNameOfPreset(std::string_view bytes) {
    if (bytes.size() != kPresetSize) return std::nullopt;
    if (!std::equal(kHeader.begin(), kHeader.end(), bytes.begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); }))
        return std::nullopt;
    const std::string_view field = bytes.substr(kHeaderSize, kProgramNameSize);
    // Without a zero byte, find gives npos and the whole 28-byte field is kept.
    return std::string(field.substr(0, field.find('\0')));
}

std::string programNameFieldOf(std::string_view presetName) {
    const std::string text = platform::presetTextOf(presetName);
    // At most 27 of the field's 28 bytes are kept, then cut at a zero byte just as
    // programNameOfPreset does, so the two results can be compared.
    const std::string_view kept = platform::presetTextPrefix(text, kProgramNameSize - 1);
    return std::string(kept.substr(0, kept.find('\0')));
}

bool samePatch(std::string_view programName, std::string_view otherProgramName) {
    return foldedCase(platform::nameOfPresetText(programName)) == foldedCase(platform::nameOfPresetText(otherProgramName));
}

std::vector<StandingFile> PresetsOnDisk::filesIn(const std::string& folder) {
    std::vector<StandingFile> files;
    for (const platform::FolderEntry& entry : platform::listFolder(folder).entries) {
        StandingFile file{entry.name, std::nullopt};
        // Entries that fail this test are still listed, without a program name, because they
        // occupy their name all the same.
        if (entry.kind == platform::EntryKind::file && looksLikeOurs(entry.name))
            file.programName = programNameOfPreset(firstBytes(pathInFolder(folder, entry.name)));
        files.push_back(std::move(file));
    }
    return files;
}

}  // namespace murik
