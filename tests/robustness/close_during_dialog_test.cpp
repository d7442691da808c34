// A host closes the editor, the plug-in, or both while the open-file dialog or the folder
// browser is up (their modal loops run the host's messages): the choice still lands where it
// belongs while the plug-in lives, nothing freed is touched, and a closed instance is gone
// once the press is over.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/aeffguieditor.h"
#include "kit/headless/headless_screen.h"
#include "kit/mouse_buttons.h"
#include "platform/scripted/scripted_platform.h"
#include "plugin/a_plugin.h"
#include "strict_host.h"

namespace murik::robustness {
namespace {

// Both points must lie inside their buttons: a press that misses brings up no dialog, and the test
// stops at its check of callsAtClose.
constexpr kit::CPoint kSourceFilesButton{39, 110};
constexpr kit::CPoint kExportFolderButton{39, 210};
const std::string kChosenFile = "C:\\Patches\\Bass.repatch";
const std::string kChosenFolder = "D:\\Presets";

// The scripted answers, with the host's messages running while each dialog is up.
class ModalDialogs final : public platform::Platform {
public:
    // Public so that the fixture can queue answers; both dialog overrides take theirs from here
    // once the hook has returned.
    platform::ScriptedPlatform answers;
    std::function<void()> whileDialogOpen;

    void messageBox(const std::string& text) override { answers.messageBox(text); }
    std::string readUserSetting(const std::string& key, const std::string& value, std::size_t maxBytes) override {
        return answers.readUserSetting(key, value, maxBytes);
    }
    platform::FileChoice chooseFiles(const platform::ChooseFilesRequest& request) override {
        // The hook runs before the answer is fetched, so the choice is handed to a plug-in the
        // host has already closed, or whose editor it has closed.
        if (whileDialogOpen) whileDialogOpen();
        return answers.chooseFiles(request);
    }
    std::optional<std::string> chooseFolder(const platform::ChooseFolderRequest& request) override {
        if (whileDialogOpen) whileDialogOpen();
        return answers.chooseFolder(request);
    }
    void shellOpen(const std::string& path) override { answers.shellOpen(path); }
};

enum class Act { closeEditor, closePlugin };

struct DialogCase {
    const char* what;
    bool folderBrowser;  // else the open-file dialog
    std::vector<Act> acts;

    // Looks at the last act alone, so a row that closes the plug-in must end with closePlugin, and
    // acts must not be empty.
    bool closesPlugin() const { return acts.back() == Act::closePlugin; }
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of its
// raw bytes.
void PrintTo(const DialogCase& row, std::ostream* out) { *out << row.what; }

class RobustCloseDuringDialog : public testing::TestWithParam<DialogCase> {
protected:
    RobustCloseDuringDialog() {
        // Both answers are queued for each row, so one fixture serves either dialog; the other
        // answer stays unused.
        dialogs.answers.fileAnswers.push_back({platform::FileChoice::Outcome::chosen, {kChosenFile}});
        dialogs.answers.folderAnswers.push_back(kChosenFolder);
        // Taken while the editor surely exists. Later the watch can tell whether the editor is
        // gone without touching it.
        editorAlive = static_cast<kit::AEffGUIEditor*>(plugin().getEditor())->watchLifetime();
        EXPECT_EQ(instance.dispatch(effEditOpen, 0, 0, &screen), 1);
        instance.dispatch(effEditIdle);
    }

    // The object field is a void pointer to an AudioEffect, so the cast goes back to that type
    // before it goes down to APlugin. Usable only while instance.effect is set.
    APlugin& plugin() const { return *static_cast<APlugin*>(static_cast<AudioEffect*>(instance.effect->object)); }

    // The order matters: members are destroyed in reverse, so the instance goes before the screen
    // it draws on and before the platform override.
    ModalDialogs dialogs;
    platform::ScopedOverride use{dialogs};
    kit::HeadlessScreen screen;
    Instance instance;
    // A placeholder from a temporary Lifetime; the constructor body replaces it with the editor's
    // own watch.
    kit::Lifetime::Watch editorAlive = kit::Lifetime().watch();
};

TEST_P(RobustCloseDuringDialog, TheChoiceLandsAndTheClosedInstanceIsLeftAlone) {
    const DialogCase& row = GetParam();
    // Kept apart because instance.effect may already be null when the hook needs to dispatch.
    AEffect* const effect = instance.effect;
    StrictHost& host = StrictHost::instance();
    host.forget();
    // Stays at -1 when the hook does not run, which tells "no dialog" from "no host calls".
    int callsAtClose = -1;
    dialogs.whileDialogOpen = [&] {
        for (const Act act : row.acts) {
            const VstInt32 opcode = act == Act::closeEditor ? effEditClose : effClose;
            EXPECT_EQ(effect->dispatcher(effect, opcode, 0, 0, nullptr, 0.0f), 1);
        }
        EXPECT_TRUE(editorAlive.alive()) << "deleted while its dialog is still up";
        // Read after the last act, so calls made by the closing itself are allowed and only later
        // ones count against the plug-in.
        callsAtClose = host.allCalls();
    };
    // Cleared before the press because effClose ends the instance inside it; from here plugin()
    // must not be called in these rows.
    if (row.closesPlugin()) instance.effect = nullptr;
    const kit::CPoint button = row.folderBrowser ? kExportFolderButton : kSourceFilesButton;
    screen.pointer().script(std::vector<kit::PointerSample>(3, {true, button}));
    // The dialog, the hook and its closes all run inside this call, so the editor's own code is
    // still on the stack when the host closes it.
    screen.press(button, kit::kLButton);

    ASSERT_NE(callsAtClose, -1) << "no dialog came up";
    EXPECT_FALSE(screen.hasWindow());
    if (row.closesPlugin()) {
        EXPECT_FALSE(editorAlive.alive()) << "the plug-in stayed after the press was over";
        EXPECT_EQ(host.allCalls(), callsAtClose) << "a closed instance called its host";
        return;
    }
    // Only rows that close just the editor get here: the gesture begun by the press must still be
    // ended, once.
    EXPECT_EQ(host.calls(audioMasterEndEdit), 1);
    const BatchState& batch = plugin().batch();
    if (row.folderBrowser) {
        EXPECT_EQ(batch.exportFolder, kChosenFolder);
        EXPECT_EQ(batch.folderText, kChosenFolder);
    } else {
        EXPECT_EQ(batch.sourceCount, 1);
        EXPECT_EQ(batch.fileListText, kChosenFile);
    }
    // The editor closed inside the dialog must open again on the same screen.
    EXPECT_EQ(instance.dispatch(effEditOpen, 0, 0, &screen), 1);
    EXPECT_EQ(instance.dispatch(effEditIdle), 1);
}

// Three ways of closing, each tried in both dialogs. The names become test names, so they must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, RobustCloseDuringDialog,
    testing::Values(DialogCase{"PlugInClosedInTheFileDialog", false, {Act::closePlugin}},
                    DialogCase{"EditorClosedInTheFileDialog", false, {Act::closeEditor}},
                    DialogCase{"EditorThenPlugInClosedInTheFileDialog", false, {Act::closeEditor, Act::closePlugin}},
                    DialogCase{"PlugInClosedInTheFolderBrowser", true, {Act::closePlugin}},
                    DialogCase{"EditorClosedInTheFolderBrowser", true, {Act::closeEditor}},
                    DialogCase{"EditorThenPlugInClosedInTheFolderBrowser", true,
                               {Act::closeEditor, Act::closePlugin}}),
    [](const testing::TestParamInfo<DialogCase>& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace murik::robustness
