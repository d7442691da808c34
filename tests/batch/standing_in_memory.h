#pragma once
// What output folders hold before a run, without a disk: folder text to its files.

#include <map>
#include <string>
#include <vector>

#include "batch/standing_presets.h"

namespace murik::test {

class StandingInMemory final : public StandingPresets {
public:
    std::map<std::string, std::vector<StandingFile>> folders;
    std::vector<std::string> asked;  // every folder asked for, in order

    std::vector<StandingFile> filesIn(const std::string& folder) override {
        asked.push_back(folder);
        const auto found = folders.find(folder);
        return found == folders.end() ? std::vector<StandingFile>{} : found->second;
    }
};

}  // namespace murik::test
