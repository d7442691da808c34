// A host closes the editor, or the plug-in itself, or both, or the user presses CONVERT again,
// while one of a conversion's message boxes is open (its own message loop runs inside the box):
// the run still finishes undisturbed with every box and preset, nothing freed is touched
// afterwards (the sanitizer build would report it), the host hears nothing more from a closed
// instance, and the plug-in goes once the press is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/aeffguieditor.h"
#include "kit/headless/headless_screen.h"
#include "platform/scripted/scripted_platform.h"
#include "plugin/a_plugin.h"
#include "strict_host.h"
#include "tests/support/headless_editor.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik::robustness {
namespace {

const std::string kSummary = "3 patches: 2 converted (1 with values out of range), 1 failed.";

enum class Act { idleEditor, closeEditor, reopenEditor, closePlugin, pressConvert };

struct BoxCase {
    const char* what;
    bool withFailure;  // a source that fails, so the failure summary shows last
    std::string moment;  // the start of the text of the box inside which the host acts
    std::vector<Act> acts;

    bool closesPlugin() const { return std::count(acts.begin(), acts.end(), Act::closePlugin) > 0; }
    // Each press is one edit gesture for the host, also one the running press ignores.
    int presses() const { return 1 + static_cast<int>(std::count(acts.begin(), acts.end(), Act::pressConvert)); }
    // The editor's window is there after the press when it was never closed, or reopened last.
    bool windowAfter() const {
        bool open = true;
        for (const Act act : acts) {
            if (act == Act::closeEditor || act == Act::closePlugin) open = false;
            if (act == Act::reopenEditor) open = true;
        }
        return open;
    }
};

void PrintTo(const BoxCase& row, std::ostream* out) { *out << row.what; }

class RobustCloseDuringBox : public testing::TestWithParam<BoxCase> {
protected:
    RobustCloseDuringBox() {
        APlugin& plugin = *static_cast<APlugin*>(static_cast<AudioEffect*>(instance.effect->object));
        BatchState& batch = plugin.batch();
        batch.exportFolder = presets.path().string();
        addSource(batch, "A.repatch", test::makePatch({{35, "9"}}));  // shows the diagnostic "2"
        addSource(batch, "B.repatch", test::makePatch());
        if (GetParam().withFailure) addSource(batch, "C.repatch", test::makePatch({{6, "abc"}}));
        editorAlive = static_cast<kit::AEffGUIEditor*>(plugin.getEditor())->watchLifetime();
        EXPECT_EQ(instance.dispatch(effEditOpen, 0, 0, &screen), 1);
        instance.dispatch(effEditIdle);
    }

    void addSource(BatchState& batch, const char* name, const std::string& text) {
        test::writeFile(sources.file(name), text);
        batch.sourcePaths[batch.sourceCount++] = sources.file(name);
    }

    std::vector<std::string> expectedBoxes(const std::string& summary = kSummary) const {
        std::vector<std::string> shown{"Started Converting", "2", "Finished Converting"};
        if (GetParam().withFailure)
            shown.push_back(summary + "\n\n1 failed:\n" + sources.file("C.repatch") + ": invalid stoi argument (field 6, line 24): " +
                            "line 24 holds \"abc\" where a whole number belongs\n\nReport: " +
                            presets.file("Murik RE Converter report.txt"));
        return shown;
    }

    platform::ScriptedPlatform boxes;
    platform::ScopedOverride use{boxes};
    test::TempFolder sources;
    test::TempFolder presets;
    kit::HeadlessScreen screen;
    Instance instance;
    kit::Lifetime::Watch editorAlive = kit::Lifetime().watch();
};

TEST_P(RobustCloseDuringBox, TheRunFinishesAndTheClosedInstanceIsLeftAlone) {
    const BoxCase& row = GetParam();
    AEffect* const effect = instance.effect;
    StrictHost& host = StrictHost::instance();
    host.forget();
    int callsAtClose = -1;
    bool acted = false;
    boxes.whileMessageBoxOpen = [&](const std::string& text) {
        if (acted || text.rfind(row.moment, 0) != 0) return;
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
                EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f), 1);
                EXPECT_TRUE(editorAlive.alive()) << "deleted while its box is still open";
                callsAtClose = host.allCalls();
                break;
            case Act::pressConvert:
                test::pressConvert(screen);
                break;
            }
        }
    };
    if (row.closesPlugin()) instance.effect = nullptr;  // the host lets go of it with effClose
    test::pressConvert(screen);

    ASSERT_TRUE(acted) << "no box began with \"" << row.moment << "\"";
    EXPECT_EQ(boxes.messageBoxes(), expectedBoxes());
    EXPECT_EQ(presets.listing(), "A.fxp B.fxp Murik RE Converter report.txt");
    EXPECT_EQ(screen.hasWindow(), row.windowAfter());
    if (row.closesPlugin()) {
        EXPECT_FALSE(editorAlive.alive()) << "the plug-in stayed after the press was over";
        EXPECT_EQ(host.allCalls(), callsAtClose) << "a closed instance called its host";
        EXPECT_EQ(host.calls(audioMasterEndEdit), 0);
        return;
    }
    EXPECT_TRUE(editorAlive.alive());
    EXPECT_EQ(host.calls(audioMasterBeginEdit), row.presses());
    EXPECT_EQ(host.calls(audioMasterEndEdit), row.presses());
    EXPECT_EQ(instance.dispatch(effGetVendorVersion), 67074);
    // the editor as the host left it still works: one more press, one more whole run
    if (!row.windowAfter()) {
        EXPECT_EQ(instance.dispatch(effEditOpen, 0, 0, &screen), 1);
    }
    const std::string firstRun = test::readFile(presets.file("A.fxp"));
    boxes.whileMessageBoxOpen = nullptr;
    boxes.calls.clear();
    test::pressConvert(screen);
    // A and B now replace their own presets of the first press
    EXPECT_EQ(boxes.messageBoxes(),
              expectedBoxes("3 patches: 2 converted (1 with values out of range), 1 failed; 2 older presets of the "
                            "same patches replaced."));
    EXPECT_EQ(test::readFile(presets.file("A.fxp")), firstRun) << "the first run went on undisturbed";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, RobustCloseDuringBox,
    testing::Values(
        BoxCase{"PlugInClosedDuringStarted", false, "Started Converting", {Act::closePlugin}},
        BoxCase{"PlugInClosedDuringADiagnostic", false, "2", {Act::closePlugin}},
        BoxCase{"PlugInClosedDuringFinished", false, "Finished Converting", {Act::closePlugin}},
        BoxCase{"PlugInClosedDuringTheFailureSummary", true, kSummary, {Act::closePlugin}},
        BoxCase{"EditorThenPlugInClosedInADiagnostic", false, "2", {Act::closeEditor, Act::closePlugin}},
        BoxCase{"EditorThenPlugInClosedInTheSummary", true, kSummary, {Act::closeEditor, Act::closePlugin}},
        BoxCase{"EditorIdledThenPlugInClosed", false, "Finished Converting", {Act::idleEditor, Act::closePlugin}},
        BoxCase{"PlugInClosedTwice", false, "2", {Act::closePlugin, Act::closePlugin}},
        BoxCase{"EditorIdledDuringABox", false, "Started Converting", {Act::idleEditor, Act::idleEditor}},
        BoxCase{"EditorClosedDuringStarted", false, "Started Converting", {Act::closeEditor}},
        BoxCase{"EditorClosedDuringTheSummary", true, kSummary, {Act::closeEditor}},
        BoxCase{"EditorClosedIdledAndReopened", false, "2",
                {Act::closeEditor, Act::idleEditor, Act::reopenEditor, Act::idleEditor}},
        BoxCase{"ConvertPressedDuringADiagnostic", false, "2", {Act::pressConvert}}),
    [](const testing::TestParamInfo<BoxCase>& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace murik::robustness
