// A host closes the plug-in, or its editor, while a scan or a run of dropped sources handles the
// host's messages between two files: the plug-in closed stops the operation after the file at
// hand, shows no box, leaves no part of a file behind and goes once the operation is over;
// nothing freed is touched (the sanitizer build would report it).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "instance.h"
#include "kit/aeffguieditor.h"
#include "kit/headless/headless_screen.h"
#include "platform/files.h"
#include "platform/scripted/scripted_platform.h"
#include "plugin/a_plugin.h"
#include "tests/support/headless_editor.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik::robustness {
namespace {


enum class Act { closeEditor, closePlugin };

// One host action to try. A run pumps once before each file, so atPump 1 acts before anything is
// converted and atPump 2 acts after one file.
struct RunCase {
    const char* what;
    bool duringScan;        // else during the run
    int atPump;             // the host acts at this pump of the operation, counted from 1
    std::vector<Act> acts;
    std::string presets;    // what the export folder holds afterwards
};

void PrintTo(const RunCase& row, std::ostream* out) { *out << row.what; }

// The TEST_F tests below share this fixture and have no parameter, so the constructor and helpers
// must not call GetParam(); just the TEST_P body may.
class RobustCloseDuringLibraryRun : public testing::TestWithParam<RunCase> {
protected:
    RobustCloseDuringLibraryRun() {
        // The effect holds its object as a void pointer to AudioEffect, so the cast has to pass
        // through that type before going down to APlugin.
        APlugin& plugin = *static_cast<APlugin*>(static_cast<AudioEffect*>(instance.effect->object));
        plugin.batch().exportFolder = presets.path().string();
        // One patch at the top and one at each of two folder depths, so the scan has to descend to
        // find all three.
        for (const char* patch : {"a.repatch", "Pads/b.repatch", "Pads/Soft/c.repatch"}) {
            const std::string path = library.file(patch);
            std::filesystem::create_directories(platform::toPath(path).parent_path());
            test::writeFile(path, test::makePatch());
        }
        editorAlive = static_cast<kit::AEffGUIEditor*>(plugin.getEditor())->watchLifetime();
        EXPECT_EQ(instance.dispatch(effEditOpen, 0, 0, &screen), 1);
        instance.dispatch(effEditIdle);
    }

    // Tests that want to act during the scan must set whilePumping before this call, because the
    // scan is over when it returns.
    void dropLibrary() {
        EXPECT_EQ(screen.drop({platform::fromPath(library.path())}, test::kOnSourceDisplay), kit::DragEffect::kCopy);
        effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.0f);
    }

    void act(const std::vector<Act>& acts) {
        for (const Act a : acts) {
            if (a == Act::closeEditor) {
                EXPECT_EQ(effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f), 1);
            } else {
                EXPECT_EQ(effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f), 1);
                EXPECT_TRUE(editorAlive.alive()) << "deleted while its operation still runs";
                // The tests also read this null as the sign that the plug-in was closed.
                instance.effect = nullptr;  // the host lets go of it with effClose
            }
        }
    }

    platform::ScriptedPlatform boxes;
    platform::ScopedOverride use{boxes};
    test::TempFolder library;
    test::TempFolder presets;
    kit::HeadlessScreen screen;
    Instance instance;
    // Keeps the pointer for the calls made after act() has cleared instance.effect. It must stay
    // declared after instance, which initializes it.
    AEffect* effect = instance.effect;
    // A placeholder from a temporary Lifetime, until the constructor puts the editor's own watch
    // here.
    kit::Lifetime::Watch editorAlive = kit::Lifetime().watch();
};

TEST_P(RobustCloseDuringLibraryRun, StopsAfterTheFileAtHandAndLeavesOnlyWholeFiles) {
    const RunCase& row = GetParam();
    // For a run, the library is dropped before the hook is set, so the scan's pumps are not
    // counted and pump 1 belongs to the run.
    if (!row.duringScan) dropLibrary();
    int pumps = 0;
    boxes.whilePumping = [&] {
        if (++pumps == row.atPump) act(row.acts);
    };
    if (row.duringScan) dropLibrary();
    else test::pressConvert(screen);

    EXPECT_GE(pumps, row.atPump);
    const bool closed = instance.effect == nullptr;
    EXPECT_EQ(editorAlive.alive(), !closed) << "the plug-in goes once the operation is over, and only then";
    EXPECT_FALSE(screen.hasWindow());
    const std::vector<std::string> shown = boxes.messageBoxes();
    // The start box comes before the first pump, so a run shows it even when closed at pump 1; a
    // scan shows none.
    EXPECT_EQ(shown, row.duringScan ? std::vector<std::string>{} : std::vector<std::string>{"Started Converting"})
        << "no box after the plug-in closed";
    EXPECT_EQ(presets.listing(), row.presets);
}

// With atPump 2, pump 1 passes, a.repatch is converted, and pump 2 closes the plug-in, so Pads is
// never created. With atPump 3, Pads/b.repatch has been converted too, which adds the folder Pads
// to the listing.
INSTANTIATE_TEST_SUITE_P(
    Runs, RobustCloseDuringLibraryRun,
    testing::Values(RunCase{"PlugInClosedBeforeTheFirstFile", false, 1, {Act::closePlugin}, ""},
                    RunCase{"PlugInClosedAfterTheFirstFile", false, 2, {Act::closePlugin}, "a.fxp"},
                    RunCase{"PlugInClosedAfterTheSecondFile", false, 3, {Act::closePlugin}, "Pads a.fxp"},
                    RunCase{"EditorThenPlugInClosed", false, 2, {Act::closeEditor, Act::closePlugin}, "a.fxp"},
                    RunCase{"PlugInClosedDuringTheScan", true, 2, {Act::closePlugin}, ""}),
    [](const testing::TestParamInfo<RunCase>& row) { return std::string(row.param.what); });

// Closing the editor alone does not stop the run: three pumps for three files, then the finishing
// box as the second one. The plug-in survives and can open its editor again.
TEST_F(RobustCloseDuringLibraryRun, TheEditorClosedLetsTheRunFinish) {
    dropLibrary();
    int pumps = 0;
    boxes.whilePumping = [&] {
        if (++pumps == 1) act({Act::closeEditor});
    };
    test::pressConvert(screen);
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(boxes.messageBoxes().size(), 2u);
    EXPECT_EQ(presets.listing(), "Pads a.fxp");
    EXPECT_TRUE(editorAlive.alive());
    EXPECT_EQ(instance.dispatch(effEditOpen, 0, 0, &screen), 1);
}

// Here the close comes inside the box, before any pump. Dropped sources are then not converted at
// all, unlike the sources listed in sourcePaths in close_during_box_test.cpp, whose run goes on to
// the end.
TEST_F(RobustCloseDuringLibraryRun, TheStartBoxClosedByTheHostConvertsNothing) {
    dropLibrary();
    boxes.whileMessageBoxOpen = [&](const std::string& text) {
        if (text == "Started Converting") act({Act::closePlugin});
    };
    test::pressConvert(screen);
    EXPECT_EQ(boxes.messageBoxes(), std::vector<std::string>{"Started Converting"});
    EXPECT_EQ(presets.listing(), "");
    EXPECT_FALSE(editorAlive.alive());
}

}  // namespace
}  // namespace murik::robustness
