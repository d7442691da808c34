/*
 * Calls openHelpDocument once for each state of the user setting and reads the outcome from the
 * calls that the scripted platform recorded.
 */
#include "editor/help_document.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "platform/scripted/scripted_platform.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

constexpr const char* kHelpSetting = "SOFTWARE\\TQLM\\BrakmoorConverter\\Help";

TEST(HelpDocument, OpensOnlyAReadableDocumentTheSettingNames) {
    const test::TempFolder folder;
    const std::string document = folder.file("murik-help.txt");
    std::ofstream(document) << "help\n";
    const struct {
        const char* what;
        std::optional<std::string> setting;
        bool opened;
    } cases[] = {
        {"no setting", std::nullopt, false},
        {"empty setting", std::string(), false},
        {"a file that is not there", folder.file("no-such-help.txt"), false},
        {"a readable file", document, true},
    };
    for (const auto& c : cases) {
        platform::ScriptedPlatform scripted;
        // No entry is made for nullopt, so a missing setting and an empty one stay two separate
        // cases.
        if (c.setting) scripted.settings[kHelpSetting] = *c.setting;
        platform::ScopedOverride use(scripted);
        openHelpDocument();
        // front() and back() below need at least one recorded call, so the test stops here if
        // there is none.
        ASSERT_FALSE(scripted.calls.empty()) << c.what;
        EXPECT_EQ(scripted.calls.front().operation, "readUserSetting") << c.what;
        EXPECT_EQ(scripted.calls.front().text, kHelpSetting) << c.what;
        // The shell open has to be the last call made; in the refused cases the last call is
        // something else, such as the setting read itself.
        const bool opened = scripted.calls.back().operation == "shellOpen";
        EXPECT_EQ(opened, c.opened) << c.what;
        if (opened) {
            EXPECT_EQ(scripted.calls.back().text, document);
        }
        EXPECT_TRUE(scripted.messageBoxes().empty()) << c.what;
    }
}

}  // namespace
}  // namespace murik
