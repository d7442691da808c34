#pragma once
// A platform for tests: every answer is queued beforehand and every call is recorded.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace murik::platform {

class ScriptedPlatform final : public Platform {
public:
    struct Call {
        std::string operation;  // "messageBox", "readUserSetting", "chooseFiles", "chooseFolder", "shellOpen"
        std::string text;       // the box text, key\value, dialog title or path
    };

    // Answers; a dialog without a queued answer is cancelled.
    std::map<std::string, std::string> settings;  // "key\value" to its text
    std::deque<FileChoice> fileAnswers;
    std::deque<std::optional<std::string>> folderAnswers;
    // Runs while a message box is "open", as a host's messages do during a real one.
    std::function<void(const std::string& text)> whileMessageBoxOpen;
    // Runs at each pump, as the host's messages would be handled there; `quitting` is its answer.
    std::function<void()> whilePumping;
    bool quitting = false;

    // What was asked.
    std::vector<Call> calls;
    std::vector<ChooseFilesRequest> fileRequests;
    std::vector<ChooseFolderRequest> folderRequests;
    std::size_t pumps = 0;  // not among the calls: a run pumps at every file

    std::vector<std::string> messageBoxes() const;

    void messageBox(const std::string& text) override;
    std::string readUserSetting(const std::string& key, const std::string& value, std::size_t maxBytes) override;
    FileChoice chooseFiles(const ChooseFilesRequest& request) override;
    std::optional<std::string> chooseFolder(const ChooseFolderRequest& request) override;
    void shellOpen(const std::string& path) override;
    bool pumpMessages() override;
};

}  // namespace murik::platform
