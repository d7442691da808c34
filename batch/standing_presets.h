#pragma once
// What an output folder already holds before a run writes into it, so that a run replaces only
// an older preset of the same patch and keeps everything else (another patch's preset, any
// other file) where it stands.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace murik {

struct StandingFile {
    std::string name;  // as the folder spells it
    // The program name field (up to its first zero byte) when the file is one of our presets:
    // 4152 bytes with the header of a Murik program file. None for anything else.
    std::optional<std::string> programName;
};

class StandingPresets {
public:
    virtual ~StandingPresets() = default;
    // Every entry of `folder` (files, folders, links alike); none when the folder is not there.
    virtual std::vector<StandingFile> filesIn(const std::string& folder) = 0;
};

// The folders on disk, each file's first bytes read to tell a preset of ours.
class PresetsOnDisk final : public StandingPresets {
public:
    std::vector<StandingFile> filesIn(const std::string& folder) override;
};

// The program name field of `bytes` when they are a whole Murik preset, else none.
std::optional<std::string> programNameOfPreset(std::string_view bytes);

// The program name field a preset of `presetName` gets (its first 27 bytes in the code page of
// presets, up to the first zero byte).
std::string programNameFieldOf(std::string_view presetName);

// Whether two program name fields name the same patch: equal ignoring case by the names rule.
bool samePatch(std::string_view programName, std::string_view otherProgramName);

}  // namespace murik
