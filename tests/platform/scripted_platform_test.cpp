/*
 * Checks the scripted platform that tests put in place of the real one. A scoped override makes it
 * current; it then records the calls it receives and answers from the settings and queues filled
 * beforehand.
 */
#include <gtest/gtest.h>

#include "platform/scripted/scripted_platform.h"

namespace murik::platform {
namespace {

TEST(ScriptedPlatform, BecomesCurrentOnlyWhileOverridden) {
    Platform& system = current();
    ScriptedPlatform scripted;
    {
        // The inner scope ends the override before the last checks, while the scripted platform
        // outlives it and still holds its record.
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
    // The value is 8 characters long, so a limit equal to its length already gives an empty
    // answer, not a shortened path.
    EXPECT_EQ(scripted.readUserSetting("SOFTWARE\\TQLM\\Brakmoor", "BankDir", 8), "");
    EXPECT_EQ(scripted.readUserSetting("SOFTWARE\\TQLM\\Brakmoor", "Other", 255), "");
}

TEST(ScriptedPlatform, DialogsAnswerInQueueOrderThenCancel) {
    ScriptedPlatform scripted;
    scripted.folderAnswers.push_back(std::string("C:\\Out"));
    scripted.fileAnswers.push_back({FileChoice::Outcome::chosen, {"C:\\P\\A.repatch"}});
    EXPECT_EQ(scripted.chooseFolder({"Select Folder", "C:\\"}), std::optional<std::string>("C:\\Out"));
    // The single queued answer is used up, yet this request is recorded too.
    EXPECT_EQ(scripted.chooseFolder({"Select Folder", "C:\\"}), std::nullopt);
    EXPECT_EQ(scripted.chooseFiles({"Select Files", "*.repatch", "C:\\P"}).paths, std::vector<std::string>{"C:\\P\\A.repatch"});
    EXPECT_EQ(scripted.chooseFiles({}).outcome, FileChoice::Outcome::cancelled);
    ASSERT_EQ(scripted.folderRequests.size(), 2u);
    EXPECT_EQ(scripted.folderRequests[0].startFolder, "C:\\");
    ASSERT_EQ(scripted.fileRequests.size(), 2u);
    EXPECT_EQ(scripted.fileRequests[0].pattern, "*.repatch");
}

}  // namespace
}  // namespace murik::platform
