/*
 * Plays the platform from queues and a settings map. Each operation except the pump is logged in
 * `calls` before it is answered, so the log keeps the order of requests even when a hook calls
 * back into the platform. Dialogs also keep their full request and use up one queued answer each.
 */
#include "platform/scripted/scripted_platform.h"

namespace murik::platform {

std::vector<std::string> ScriptedPlatform::messageBoxes() const {
    std::vector<std::string> texts;
    for (const Call& call : calls)
        if (call.operation == "messageBox") texts.push_back(call.text);
    return texts;
}

void ScriptedPlatform::messageBox(const std::string& text) {
    calls.push_back({"messageBox", text});
    // Runs after the box is recorded, so calls made by the hook stand behind it in the log.
    if (whileMessageBoxOpen) whileMessageBoxOpen(text);
}

std::string ScriptedPlatform::readUserSetting(const std::string& key, const std::string& value,
                                              std::size_t maxBytes) {
    const std::string name = key + "\\" + value;
    calls.push_back({"readUserSetting", name});
    const auto found = settings.find(name);
    // The text must be shorter than maxBytes, as in the POSIX reader: a limit of 4 lets "abc"
    // through and turns "abcd" into an empty string.
    if (found == settings.end() || found->second.size() >= maxBytes) return {};
    return found->second;
}

FileChoice ScriptedPlatform::chooseFiles(const ChooseFilesRequest& request) {
    calls.push_back({"chooseFiles", request.title});
    fileRequests.push_back(request);
    if (fileAnswers.empty()) return {};
    FileChoice answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPlatform::chooseFolder(const ChooseFolderRequest& request) {
    calls.push_back({"chooseFolder", request.title});
    folderRequests.push_back(request);
    if (folderAnswers.empty()) return std::nullopt;
    // A queued nullopt is a cancel too, and unlike an empty queue it uses up its place.
    std::optional<std::string> answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

void ScriptedPlatform::shellOpen(const std::string& path) { calls.push_back({"shellOpen", path}); }

bool ScriptedPlatform::pumpMessages() {
    ++pumps;
    // The hook runs before `quitting` is read, so a hook that sets it ends the run at this same
    // pump.
    if (whilePumping) whilePumping();
    return !quitting;
}

}  // namespace murik::platform
