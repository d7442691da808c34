#include <gtest/gtest.h>

#include "platform/scripted/scripted_platform.h"

namespace murik::platform {
namespace {

TEST(ScriptedPlatform, BecomesCurrentOnlyWhileOverridden) {
    Platform& system = current();
    ScriptedPlatform scripted;
    {
        ScopedOverride use(scripted);
        EXPECT_EQ(&current(), &scripted);
        current().messageBox("hello");
    }
    EXPECT_EQ(&current(), &system);
    EXPECT_EQ(scripted.messageBoxes(), std::vector<std::string>{"hello"});
}

TEST(ScriptedPlatform, SettingsAnswerOnlyWhatFits) {
    ScriptedPlatform scripted;
    scripted.settings["SOFTWARE\\TQLM\\Brakmoor\\BankDir"] = "C:\\Banks";
    EXPECT_EQ(scripted.readUserSetting("SOFTWARE\\TQLM\\Brakmoor", "BankDir", 255), "C:\\Banks");
    EXPECT_EQ(scripted.readUserSetting("SOFTWARE\\TQLM\\Brakmoor", "BankDir", 8), "");
    EXPECT_EQ(scripted.readUserSetting("SOFTWARE\\TQLM\\Brakmoor", "Other", 255), "");
}

TEST(ScriptedPlatform, DialogsAnswerInQueueOrderThenCancel) {
    ScriptedPlatform scripted;
    scripted.folderAnswers.push_back(std::string("C:\\Out"));
    EXPECT_EQ(scripted.browseForFolder({"C:\\", "Select Folder", 0x49}), std::optional<std::string>("C:\\Out"));
    EXPECT_EQ(scripted.browseForFolder({"C:\\", "Select Folder", 0x49}), std::nullopt);
    EXPECT_EQ(scripted.openFiles({}).status, OpenFilesResult::Status::cancelled);
    ASSERT_EQ(scripted.folderRequests.size(), 2u);
    EXPECT_EQ(scripted.folderRequests[0].initialFolder, "C:\\");
}

}  // namespace
}  // namespace murik::platform
