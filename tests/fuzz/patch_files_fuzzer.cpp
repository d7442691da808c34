// The whole conversion of arbitrary bytes, writing into a folder of its own: a converted patch
// leaves exactly one complete preset, a failed one leaves the folder as it was.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "conversion_invariants.h"
#include "convert/preset_writer.h"
#include "fuzz_check.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using murik::fuzz::require;

constexpr char kName[] = "Fuzz";
constexpr char kOldPreset[] = "an older preset that a failed conversion must leave alone";

const murik::test::TempFolder& scratch() {
    static const murik::test::TempFolder folder;
    return folder;
}

// Everything in the folder but the preset itself, which must be nothing.
void requireOnlyThePreset(const fs::path& folder, const fs::path& preset) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        require(entry.path() == preset, "left in the export folder: " + entry.path().filename().string());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace murik;
    const fs::path& folder = scratch().path();
    const fs::path preset = folder / (std::string(kName) + ".fxp");
    // An odd length puts an older preset of the same name in the way; the length is part of the
    // input, so a replay sees the same folder.
    const bool olderPreset = size % 2 == 1;
    if (olderPreset) test::writeFile(preset.string(), kOldPreset);

    const std::string patch(reinterpret_cast<const char*>(data), size);
    const ConversionJob job{.sourcePath = "", .exportFolder = folder.string(), .presetName = kName, .writePreset = true};
    const fuzz::Outcome outcome = fuzz::convertChecked(patch, job);

    requireOnlyThePreset(folder, preset);
    if (outcome.result.converted()) {
        require(outcome.result.presetPath == preset.string(), "preset path " + outcome.result.presetPath);
        const std::string written = test::readFile(preset.string());
        require(written.size() == kPresetSize, "preset of " + std::to_string(written.size()) + " bytes");
        const PresetBytes expected = encodePreset(outcome.image, kName);
        require(written == std::string(expected.begin(), expected.end()), "preset bytes differ from the image's");
    } else if (olderPreset) {
        require(test::readFile(preset.string()) == kOldPreset, "a failed conversion touched the older preset");
    } else {
        require(!fs::exists(preset), "a failed conversion left a preset");
    }
    std::error_code ignored;
    fs::remove(preset, ignored);
    return 0;
}
