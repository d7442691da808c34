// A host may close the editor, or the whole plug-in, while a conversion's message box is open:
// the run finishes, nothing freed is touched, and the plug-in goes once the press is over.

#include <gtest/gtest.h>

#include "editor/u_editor.h"
#include "kit/headless/headless_screen.h"
#include "kit/mouse_buttons.h"
#include "platform/scripted/scripted_platform.h"
#include "plugin/a_plugin.h"
#include "plugin/entry.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

constexpr kit::CPoint kConvertButton{39, 310};

// Answers the version query with 2400, which stands for VST 2.4, and every other opcode with 0.
VstIntPtr quietHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}

class PluginCloseDuringConversion : public ::testing::Test {
protected:
    // effect is declared after the screen, the scripted platform and the folders, so the override
    // is already in force when VSTPluginMain runs.
    PluginCloseDuringConversion() : effect(VSTPluginMain(quietHost)) {
        // object is a void pointer, so it goes back to AudioEffect first and from there to the
        // derived class, which lets the compiler adjust the address if the base does not lie at
        // offset zero.
        plugin = static_cast<APlugin*>(static_cast<AudioEffect*>(effect->object));
        // the Linux plug-in has no window backend, so the headless editor is attached here
        editor = new uEditor(plugin, EditorModel{plugin->batch(), plugin->workingImage, plugin->defaultImage()});
        editor->open(&screen);
        BatchState& batch = plugin->batch();
        batch.exportFolder = presets.path().string();
        for (const char* name : {"A.repatch", "B.repatch"}) {
            test::writeFile(sources.file(name), test::makePatch());
            batch.sourcePaths[batch.sourceCount++] = sources.file(name);
        }
    }
    // This body runs before the members are destroyed, so the plug-in closes while the screen and
    // the scripted platform still exist. A test that closes the plug-in itself sets effect to null
    // first, or it would be closed twice.
    ~PluginCloseDuringConversion() override {
        if (effect != nullptr) effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    }

    // Queues three samples with the button held, then presses. The whole run with its boxes takes
    // place inside screen.press, which is why the tests can look at the results right after this
    // returns.
    void pressConvert() {
        screen.pointer().script(std::vector<kit::PointerSample>(3, {true, kConvertButton}));
        screen.press(kConvertButton, kit::kLButton);
    }

    kit::HeadlessScreen screen;
    platform::ScriptedPlatform boxes;
    platform::ScopedOverride use{boxes};
    test::TempFolder sources;
    test::TempFolder presets;
    AEffect* effect;
    APlugin* plugin;
    uEditor* editor;
};

TEST_F(PluginCloseDuringConversion, ClosingThePlugInLetsTheRunFinishFirst) {
    // The callback runs after effect has been set to null, so it needs its own copy of the
    // pointer.
    AEffect* const closing = effect;
    boxes.whileMessageBoxOpen = [&](const std::string& text) {
        if (text == "Started Converting") {
            EXPECT_EQ(closing->dispatcher(closing, effClose, 0, 0, nullptr, 0.0f), 1);
        }
    };
    effect = nullptr;  // the host lets go of it with effClose
    pressConvert();
    EXPECT_EQ(boxes.messageBoxes(), (std::vector<std::string>{"Started Converting", "Finished Converting"}));
    // The close arrived at the first box, yet both patches were still exported.
    EXPECT_EQ(presets.listing(), "A.fxp B.fxp");
    EXPECT_FALSE(screen.hasWindow()) << "the editor's window went with the plug-in";
}

TEST_F(PluginCloseDuringConversion, ClosingTheEditorLeavesThePlugInWhole) {
    boxes.whileMessageBoxOpen = [&](const std::string& text) {
        if (text == "Started Converting") effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
    };
    pressConvert();
    EXPECT_EQ(presets.listing(), "A.fxp B.fxp");
    EXPECT_FALSE(screen.hasWindow());
    // The callback would close the editor again at the next run's first box.
    boxes.whileMessageBoxOpen = nullptr;
    EXPECT_EQ(effect->dispatcher(effect, effEditOpen, 0, 0, &screen, 0.0f), 1);
    EXPECT_TRUE(screen.hasWindow());
}

TEST_F(PluginCloseDuringConversion, APressWhileABoxIsOpenIsIgnored) {
    // With this change A's conversion shows a box reading "2", which puts a box in the middle of
    // the run. B is left as it was, so that text comes up once.
    test::writeFile(sources.file("A.repatch"), test::makePatch({{35, "9"}}));
    boxes.whileMessageBoxOpen = [&](const std::string& text) {
        if (text == "2") pressConvert();
    };
    pressConvert();
    // A nested run would have added its own "Started Converting" and "Finished Converting" to this
    // list.
    EXPECT_EQ(boxes.messageBoxes(), (std::vector<std::string>{"Started Converting", "2", "Finished Converting"}));
    // Read before the second run, whose A.fxp must match it byte for byte.
    const std::string pressedTwice = test::readFile(presets.file("A.fxp"));

    boxes.whileMessageBoxOpen = nullptr;
    pressConvert();
    EXPECT_EQ(test::readFile(presets.file("A.fxp")), pressedTwice) << "the first run went on undisturbed";
}

}  // namespace
}  // namespace murik
