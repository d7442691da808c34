/*
 * Drives the open editor with scripted mouse presses and checks which dialogs and message boxes
 * follow, and when. The editor's platform calls reach LoggingPlatform, which logs them into
 * effect->edits beside the begin and end notes of the edit and passes them on to the scripted
 * platform for an answer. Comparing that one list checks number, order and button state together.
 * The last two tests compare what is drawn instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/scripted/scripted_platform.h"
#include "tests/convert/temp_folder.h"

namespace murik::testing {
namespace {

using kit::PointerSample;

// Forwards to a scripted platform and logs each call, and whether the mouse button was still
// held, into the plug-in's list of edit notifications, so one list shows their order.
class LoggingPlatform final : public platform::Platform {
public:
    // Holds references alone, so the scripted platform, the log and the pointer must outlive this
    // object.
    LoggingPlatform(platform::ScriptedPlatform& scripted, std::vector<std::string>& log, kit::ScriptedPointer& pointer)
        : scripted_(scripted), log_(log), pointer_(pointer) {}

    void messageBox(const std::string& text) override {
        note("messageBox");
        scripted_.messageBox(text);
    }
    std::string readUserSetting(const std::string& key, const std::string& value, std::size_t maxBytes) override {
        note("readUserSetting");
        return scripted_.readUserSetting(key, value, maxBytes);
    }
    platform::FileChoice chooseFiles(const platform::ChooseFilesRequest& request) override {
        note("chooseFiles");
        return scripted_.chooseFiles(request);
    }
    std::optional<std::string> chooseFolder(const platform::ChooseFolderRequest& request) override {
        note("chooseFolder");
        return scripted_.chooseFolder(request);
    }
    void shellOpen(const std::string& path) override {
        note("shellOpen");
        scripted_.shellOpen(path);
    }

private:
    // Runs before the call is passed on, so it records the button's state at the moment the editor
    // asks; a call made once the button is up would read "after release".
    void note(const std::string& operation) {
        log_.push_back(operation + (pointer_.leftButtonDown() ? " while held" : " after release"));
    }

    platform::ScriptedPlatform& scripted_;
    std::vector<std::string>& log_;
    kit::ScriptedPointer& pointer_;
};

class EditorActionsTest : public EditorTest {
protected:
    // The base class has already built effect and screen when the members bind to them. The
    // override is in place before the editor opens, so platform calls made during opening would be
    // logged as well.
    EditorActionsTest() : logging(scripted, effect->edits, screen.pointer()), useLogging(logging) { openAndSettle(); }

    void click(CPoint where, std::vector<PointerSample> samples, int buttons = kit::kLButton) {
        // The samples must be set before the press, since the press plays them out: when it
        // returns, the edit it began has already ended in the log.
        screen.pointer().script(std::move(samples));
        screen.press(where, buttons);
    }
    void click(CPoint where, int buttons = kit::kLButton) {
        click(where, std::vector<PointerSample>(3, {true, where}), buttons);
    }

    void chooseOneSource() {
        batch.sourceCount = 1;
        batch.sourcePaths[0] = "/nonexistent/folder/A.repatch";
    }

    // The order of these members matters: they are destroyed in reverse, so the override goes
    // before the two platforms it leads to.
    platform::ScriptedPlatform scripted;
    LoggingPlatform logging;
    platform::ScopedOverride useLogging;
};

using Log = std::vector<std::string>;

TEST_F(EditorActionsTest, SourceFilesButtonOpensTheFileDialogWhileHeld) {
    click(kSourceFilesButton);
    EXPECT_EQ(effect->edits, (Log{"begin 9999", "chooseFiles while held", "end 9999"}));
    ASSERT_EQ(scripted.fileRequests.size(), 1u);
    EXPECT_EQ(scripted.fileRequests[0].title, "Select Files");
}

TEST_F(EditorActionsTest, ExportFolderButtonOpensTheFolderBrowserWhileHeld) {
    click(kExportFolderButton);
    EXPECT_EQ(effect->edits, (Log{"begin 9999", "chooseFolder while held", "end 9999"}));
}

TEST_F(EditorActionsTest, ConvertButtonRunsOneConversionWhileHeld) {
    chooseOneSource();
    const test::TempFolder presets;
    batch.exportFolder = presets.path().string();
    click(kConvertButton);
    // Started, Finished, and the box listing the one source that could not be read.
    EXPECT_EQ(effect->edits, (Log{"begin 9999", "messageBox while held", "messageBox while held",
                                  "messageBox while held", "end 9999"}));
    ASSERT_EQ(scripted.messageBoxes().size(), 3u);
    EXPECT_EQ(scripted.messageBoxes()[0], "Started Converting");
    EXPECT_EQ(scripted.messageBoxes()[1], "Finished Converting");
}

TEST_F(EditorActionsTest, ConvertWithNoSourcesShowsNothing) {
    click(kConvertButton);
    // The button itself still reacts, so the edit begins and ends; just the conversion and its
    // boxes are left out.
    EXPECT_EQ(effect->edits, (Log{"begin 9999", "end 9999"}));
}

TEST_F(EditorActionsTest, DraggingOutAndBackInOpensTheDialogAgain) {
    const PointerSample in{true, kSourceFilesButton};
    const PointerSample out{true, {300, 110}};
    // One dialog comes from the first sample and one from the return at the fourth; the fifth,
    // still inside, opens none. So entering the button triggers the action, not each sample on it,
    // and the whole gesture stays one edit.
    click(kSourceFilesButton, {in, out, out, in, in});
    EXPECT_EQ(effect->edits, (Log{"begin 9999", "chooseFiles while held", "chooseFiles while held", "end 9999"}));
}

TEST_F(EditorActionsTest, OtherButtonsAndOtherPlacesDoNothing) {
    const struct {
        const char* what;
        CPoint where;
        int buttons;
    } clicks[] = {
        {"right press on a button", kSourceFilesButton, kit::kRButton},
        {"middle press on a button", kConvertButton, kit::kMButton},
        {"first display", {100, 150}, kit::kLButton},
        {"second display", {100, 250}, kit::kLButton},
        {"a label", {150, 108}, kit::kLButton},
        {"the title", {300, 20}, kit::kLButton},
        {"where the unplaced help button would be", {565, 35}, kit::kLButton},
    };
    for (const auto& c : clicks) {
        click(c.where, c.buttons);
        // The log is not cleared between places, so after one unwanted reaction the later places
        // fail too; the first message names the culprit.
        EXPECT_TRUE(effect->edits.empty()) << c.what;
        EXPECT_TRUE(scripted.calls.empty()) << c.what;
    }
}

TEST_F(EditorActionsTest, ModifierKeysDoNotChangeAPress) {
    click(kExportFolderButton, kit::kLButton | kit::kShift | kit::kControl);
    EXPECT_EQ(effect->edits, (Log{"begin 9999", "chooseFolder while held", "end 9999"}));
}

// While the button is held the kit's idle pacing takes up and shows the new text.
TEST_F(EditorActionsTest, ChosenFilesShowBeforeTheButtonIsReleased) {
    scripted.fileAnswers.push_back({platform::FileChoice::Outcome::chosen, {"Z:\\p\\A.repatch"}});
    // 25 samples keep the button down far longer than the usual three, and settle is not called,
    // so the new text has to appear during the press.
    click(kSourceFilesButton, std::vector<PointerSample>(25, {true, kSourceFilesButton}));
    // Without this guard an editor that ignored the choice would match a picture of "None" and
    // pass.
    ASSERT_NE(batch.fileListText, "None");
    EXPECT_EQ(differingPixels(shown(), renderedEditor(batch.fileListText.str()), {0, 0, 600, 400}), 0);
}

// The folder's text is drawn from the display's pen at x 30, on the baseline 16 below its top 240.
TEST_F(EditorActionsTest, TheChosenFolderShowsInTheExportDisplayAfterIdle) {
    scripted.folderAnswers.push_back(std::string("D:\\Presets\\Murik"));
    click(kExportFolderButton);
    settle();
    // The ink ends at 256, which is 240 + 16, and begins at 31, one pixel right of the pen.
    EXPECT_EQ(textInkOn(shown(), kExportFolderBar), (CRect{31, 248, 111, 256}));
    EXPECT_EQ(textInkOn(shown(), kSourceFilesBar), (CRect{31, 148, 55, 156})) << "the file display keeps None";
}

}  // namespace
}  // namespace murik::testing
