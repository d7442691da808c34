// A host closes the editor, or the plug-in itself, or both, or the user presses CONVERT again,
// inside a modal moment: one of a conversion's message boxes, the open-file dialog or the folder
// browser (each runs its own message loop, which runs the host's messages). Nothing freed is
// touched afterwards (the sanitizer build would report it), the host hears nothing more from a
// closed instance and the plug-in goes once the press is over; while it lives, a run still
// finishes undisturbed with every box and preset, and a dialog's choice lands where it belongs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "instance.h"
#include "kit/aeffguieditor.h"
#include "kit/headless/headless_screen.h"
#include "platform/scripted/scripted_platform.h"
#include "plugin/a_plugin.h"
#include "tests/support/headless_editor.h"
#include "tests/support/patch_builder.h"
#include "tests/support/strict_host.h"
#include "tests/support/temp_folder.h"

namespace murik::robustness {
namespace {

// Drives a plug-in instance through its effect interface and lets the host act from inside a modal
// call the plug-in itself has made. The fixture prepares sources, scripted answers and an open
// editor; one button press then leads into the box or dialog named by the table row. There a hook
// runs the row's acts in order, once, on the call stack of the press. When the press returns, the
// checks split: a closed plug-in must be gone and silent, a living one must have balanced its edit
// gestures and still do useful work.
const std::string kSummary = "3 patches: 2 converted (1 with values out of range), 1 failed.";
const std::string kChosenFile = "C:\\Patches\\Bass.repatch";
const std::string kChosenFolder = "D:\\Presets";

enum class Modal { box, fileDialog, folderBrowser };

// The moment inside which the host acts: a box whose text begins with `boxText`, or a dialog.
struct Moment {
    Modal modal;
    // Compared as a prefix, so the long failure summary can be named by its first sentence.
    // Dialogs leave it empty, which matches the empty text their hook passes.
    std::string boxText;
};

Moment box(const std::string& text) { return {Modal::box, text}; }
const Moment kFileDialog{Modal::fileDialog, ""};
const Moment kFolderBrowser{Modal::folderBrowser, ""};

// The scripted answers, with the host's messages running while each dialog is up.
class ModalDialogs final : public platform::Platform {
public:
    platform::ScriptedPlatform answers;
    std::function<void(Modal dialog)> whileDialogOpen;

    void messageBox(const std::string& text) override { answers.messageBox(text); }
    std::string readUserSetting(const std::string& key, const std::string& value, std::size_t maxBytes) override {
        return answers.readUserSetting(key, value, maxBytes);
    }
    platform::FileChoice chooseFiles(const platform::ChooseFilesRequest& request) override {
        // The hook runs before the answer is returned, so whatever the host closes is already
        // closed when the plug-in receives the choice.
        if (whileDialogOpen) whileDialogOpen(Modal::fileDialog);
        return answers.chooseFiles(request);
    }
    std::optional<std::string> chooseFolder(const platform::ChooseFolderRequest& request) override {
        if (whileDialogOpen) whileDialogOpen(Modal::folderBrowser);
        return answers.chooseFolder(request);
    }
    void shellOpen(const std::string& path) override { answers.shellOpen(path); }
    bool pumpMessages() override { return answers.pumpMessages(); }
};

enum class Act { idleEditor, closeEditor, reopenEditor, closePlugin, pressConvert };

struct ModalCase {
    const char* what;
    Moment moment;
    bool withFailure;  // a source that fails, so the failure summary shows last
    std::vector<Act> acts;

    bool inABox() const { return moment.modal == Modal::box; }
    bool closesPlugin() const { return std::count(acts.begin(), acts.end(), Act::closePlugin) > 0; }
    // Each press is one edit gesture for the host, also one the running press ignores.
    int presses() const { return 1 + static_cast<int>(std::count(acts.begin(), acts.end(), Act::pressConvert)); }
    // The editor's window is there after the press when it was never closed, or reopened last.
    bool windowAfter() const {
        // The last act that touches the window decides. For close, idle, reopen, idle the value
        // goes true, false, false, true, true, so a window is expected.
        bool open = true;
        for (const Act act : acts) {
            if (act == Act::closeEditor || act == Act::closePlugin) open = false;
            if (act == Act::reopenEditor) open = true;
        }
        return open;
    }
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const ModalCase& row, std::ostream* out) { *out << row.what; }

class RobustCloseDuringModal : public testing::TestWithParam<ModalCase> {
protected:
    RobustCloseDuringModal() {
        // Only box rows get sources. Dialog rows start with an empty batch, so a source count of 1
        // afterwards can only come from the chosen file.
        if (GetParam().inABox()) {
            BatchState& batch = plugin().batch();
            batch.exportFolder = presets.path().string();
            addSource(batch, "A.repatch", test::makePatch({{35, "9"}}));  // shows the diagnostic "2"
            addSource(batch, "B.repatch", test::makePatch());
            // C fails at field 6 while A and B convert, A with its value out of range; these are
            // the counts in kSummary: 3 patches, 2 converted, 1 of them out of range, 1 failed.
            if (GetParam().withFailure) addSource(batch, "C.repatch", test::makePatch({{6, "abc"}}));
        }
        dialogs.answers.fileAnswers.push_back({platform::FileChoice::Outcome::chosen, {kChosenFile}});
        dialogs.answers.folderAnswers.push_back(kChosenFolder);
        // The watch follows the editor object, not its window: closing the editor must leave it
        // alive, closing the plug-in must end it, but only once the press is over.
        editorAlive = static_cast<kit::AEffGUIEditor*>(plugin().getEditor())->watchLifetime();
        EXPECT_EQ(instance.dispatch(effEditOpen, 0, 0, &screen), 1);
        instance.dispatch(effEditIdle);
    }

    // The void pointer goes back to AudioEffect before the downcast, because a direct cast to
    // APlugin would be wrong if the two addresses differed. Needs a non-null instance.effect.
    APlugin& plugin() const { return *static_cast<APlugin*>(static_cast<AudioEffect*>(instance.effect->object)); }

    void addSource(BatchState& batch, const char* name, const std::string& text) {
        test::writeFile(sources.file(name), text);
        batch.sourcePaths[batch.sourceCount++] = sources.file(name);
    }

    // Returns only when the whole press is over, with the modal moment and any conversion behind
    // it, so the caller can check results straight away.
    void pressIntoTheMoment(Modal modal) {
        switch (modal) {
        case Modal::box: test::pressConvert(screen); break;
        case Modal::fileDialog: test::pressButton(screen, test::kSourceFilesButton); break;
        case Modal::folderBrowser: test::pressButton(screen, test::kExportFolderButton); break;
        }
    }

    // Lists the boxes of one whole run in order. The summary is used only in rows with a failing
    // source; the others expect exactly three boxes.
    std::vector<std::string> expectedBoxes(const std::string& summary = kSummary) const {
        std::vector<std::string> shown{"Started Converting", "2", "Finished Converting"};
        if (GetParam().withFailure)
            shown.push_back(summary + "\n\n1 failed:\n" + sources.file("C.repatch") + ": invalid stoi argument (field 6, line 24): " +
                            "line 24 holds \"abc\" where a whole number belongs\n\nReport: " +
                            presets.file("Murik RE Converter report.txt"));
        return shown;
    }

    // The editor as the host left it still works: one more press, one more whole run.
    void expectASecondRunLikeTheFirst() {
        if (!GetParam().windowAfter()) {
            EXPECT_EQ(instance.dispatch(effEditOpen, 0, 0, &screen), 1);
        }
        // Must be read before the second press, which writes A.fxp anew.
        const std::string firstRun = test::readFile(presets.file("A.fxp"));
        // Without the hook the second run has no host acting inside it, which makes its preset a
        // fair measure for the first. Clearing the recorded calls next keeps the first run's boxes
        // out of the comparison.
        dialogs.answers.whileMessageBoxOpen = nullptr;
        dialogs.answers.calls.clear();
        test::pressConvert(screen);
        // A and B now replace their own presets of the first press
        EXPECT_EQ(dialogs.answers.messageBoxes(),
                  expectedBoxes("3 patches: 2 converted (1 with values out of range), 1 failed; 2 older presets of the "
                                "same patches replaced."));
        EXPECT_EQ(test::readFile(presets.file("A.fxp")), firstRun) << "the first run went on undisturbed";
    }

    void expectTheChoiceLanded() {
        const BatchState& batch = plugin().batch();
        if (GetParam().moment.modal == Modal::folderBrowser) {
            EXPECT_EQ(batch.exportFolder, kChosenFolder);
            EXPECT_EQ(batch.folderText, kChosenFolder);
        } else {
            EXPECT_EQ(batch.sourceCount, 1);
            EXPECT_EQ(batch.fileListText, kChosenFile);
        }
        // Opens without asking whether a window exists, so a dialog row that leaves the plug-in
        // alive must have closed the editor.
        EXPECT_EQ(instance.dispatch(effEditOpen, 0, 0, &screen), 1);
        EXPECT_EQ(instance.dispatch(effEditIdle), 1);
    }

    // Member order matters: the platform override is in place before the instance is built, and
    // both it and the screen outlive the instance, since members are destroyed in reverse.
    ModalDialogs dialogs;
    platform::ScopedOverride use{dialogs};
    test::TempFolder sources;
    test::TempFolder presets;
    kit::HeadlessScreen screen;
    Instance instance;
    // Only an initial value, taken from a temporary that dies at once; the constructor body
    // replaces it with the editor's own watch.
    kit::Lifetime::Watch editorAlive = kit::Lifetime().watch();
};

TEST_P(RobustCloseDuringModal, WhatWasUnderwayEndsWellAndTheClosedInstanceIsLeftAlone) {
    const ModalCase& row = GetParam();
    // A copy of the pointer, because instance.effect is set to null in the rows that close the
    // plug-in while the acts still need to reach it.
    AEffect* const effect = instance.effect;
    test::StrictHost& host = test::StrictHost::instance();
    // Drops the calls made while the fixture opened the editor, so the counts below belong to this
    // press alone.
    host.forget();
    int callsAtClose = -1;
    bool acted = false;
    const auto actInside = [&](Modal modal, const std::string& text) {
        // rfind with position 0 tests only the start of the text: "2" matches the diagnostic box
        // but not a summary that starts with "3 patches".
        if (acted || modal != row.moment.modal || text.rfind(row.moment.boxText, 0) != 0) return;
        // Set before the acts run, so a box or dialog raised by one of them cannot start the acts
        // again.
        acted = true;
        for (const Act act : row.acts) {
            switch (act) {
            case Act::idleEditor:
                EXPECT_EQ(effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.0f), 1);
                break;
            case Act::closeEditor:
                EXPECT_EQ(effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f), 1);
                break;
            case Act::reopenEditor:
                EXPECT_EQ(effect->dispatcher(effect, effEditOpen, 0, 0, &screen, 0.0f), 1);
                break;
            case Act::closePlugin:
                // The effect must still be valid after this returns, as the press is further down
                // the same stack; the row that closes twice even dispatches through it again.
                EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f), 1);
                EXPECT_TRUE(editorAlive.alive()) << "deleted while its box or dialog is still open";
                // Taken after effClose has returned, so calls made during the close itself are
                // allowed. With two closes the later count stands.
                callsAtClose = host.allCalls();
                break;
            case Act::pressConvert:
                test::pressConvert(screen);
                break;
            }
        }
        EXPECT_TRUE(editorAlive.alive()) << "deleted while its box or dialog is still open";
    };
    dialogs.answers.whileMessageBoxOpen = [&](const std::string& text) { actInside(Modal::box, text); };
    dialogs.whileDialogOpen = [&](Modal dialog) { actInside(dialog, ""); };
    // Done before the press, so the fixture does not close the plug-in a second time. From here
    // plugin() and instance.dispatch have no effect to work on, hence the early return below.
    if (row.closesPlugin()) instance.effect = nullptr;  // the host lets go of it with effClose
    pressIntoTheMoment(row.moment.modal);

    ASSERT_TRUE(acted) << "the moment never came";
    if (row.inABox()) {
        // Holds for closed plug-ins too: one closed during "Started Converting" still shows the
        // later boxes and writes both presets and the report.
        EXPECT_EQ(dialogs.answers.messageBoxes(), expectedBoxes());
        EXPECT_EQ(presets.listing(), "A.fxp B.fxp Murik RE Converter report.txt");
    }
    EXPECT_EQ(screen.hasWindow(), row.windowAfter());
    if (row.closesPlugin()) {
        EXPECT_FALSE(editorAlive.alive()) << "the plug-in stayed after the press was over";
        EXPECT_EQ(host.allCalls(), callsAtClose) << "a closed instance called its host";
        // The gesture is left without its end, since ending it would mean calling the host from a
        // closed instance.
        EXPECT_EQ(host.calls(audioMasterEndEdit), 0);
        return;
    }
    EXPECT_TRUE(editorAlive.alive());
    // With CONVERT pressed again inside the diagnostic, two begins and two ends are expected,
    // although the boxes above show just one run.
    EXPECT_EQ(host.calls(audioMasterBeginEdit), row.presses());
    EXPECT_EQ(host.calls(audioMasterEndEdit), row.presses());
    EXPECT_EQ(instance.dispatch(effGetVendorVersion), 67074);
    if (row.inABox()) {
        expectASecondRunLikeTheFirst();
    } else {
        expectTheChoiceLanded();
    }
}

// The first field becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores. A row that waits for kSummary needs withFailure set, otherwise that box
// is not expected and the moment never comes.
INSTANTIATE_TEST_SUITE_P(
    Moments, RobustCloseDuringModal,
    testing::Values(
        ModalCase{"PlugInClosedDuringStarted", box("Started Converting"), false, {Act::closePlugin}},
        ModalCase{"PlugInClosedDuringADiagnostic", box("2"), false, {Act::closePlugin}},
        ModalCase{"PlugInClosedDuringFinished", box("Finished Converting"), false, {Act::closePlugin}},
        ModalCase{"PlugInClosedDuringTheFailureSummary", box(kSummary), true, {Act::closePlugin}},
        ModalCase{"EditorThenPlugInClosedInADiagnostic", box("2"), false, {Act::closeEditor, Act::closePlugin}},
        ModalCase{"EditorThenPlugInClosedInTheSummary", box(kSummary), true, {Act::closeEditor, Act::closePlugin}},
        ModalCase{"EditorIdledThenPlugInClosed", box("Finished Converting"), false, {Act::idleEditor, Act::closePlugin}},
        ModalCase{"PlugInClosedTwice", box("2"), false, {Act::closePlugin, Act::closePlugin}},
        ModalCase{"EditorIdledDuringABox", box("Started Converting"), false, {Act::idleEditor, Act::idleEditor}},
        ModalCase{"EditorClosedDuringStarted", box("Started Converting"), false, {Act::closeEditor}},
        ModalCase{"EditorClosedDuringTheSummary", box(kSummary), true, {Act::closeEditor}},
        ModalCase{"EditorClosedIdledAndReopened", box("2"), false,
                  {Act::closeEditor, Act::idleEditor, Act::reopenEditor, Act::idleEditor}},
        ModalCase{"ConvertPressedDuringADiagnostic", box("2"), false, {Act::pressConvert}},
        ModalCase{"PlugInClosedInTheFileDialog", kFileDialog, false, {Act::closePlugin}},
        ModalCase{"EditorClosedInTheFileDialog", kFileDialog, false, {Act::closeEditor}},
        ModalCase{"EditorThenPlugInClosedInTheFileDialog", kFileDialog, false, {Act::closeEditor, Act::closePlugin}},
        ModalCase{"PlugInClosedInTheFolderBrowser", kFolderBrowser, false, {Act::closePlugin}},
        ModalCase{"EditorClosedInTheFolderBrowser", kFolderBrowser, false, {Act::closeEditor}},
        ModalCase{"EditorThenPlugInClosedInTheFolderBrowser", kFolderBrowser, false,
                  {Act::closeEditor, Act::closePlugin}}),
    [](const testing::TestParamInfo<ModalCase>& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace murik::robustness
