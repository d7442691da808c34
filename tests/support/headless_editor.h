#pragma once
// The plug-in's editor as a user works it on a headless screen: the editor opened with the
// plug-in's state it shows and changes, where its buttons and displays lie, a click of a
// button, files dragged onto it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "convert/parameter_image.h"
#include "editor/u_editor.h"
#include "kit/crect.h"
#include "kit/drop_data.h"
#include "kit/headless/headless_screen.h"
#include "kit/mouse_buttons.h"
#include "plugin_batch/batch_state.h"
#include "tests/support/recording_effect.h"

namespace murik::test {

// Frame coordinates of what a user clicks or drops onto.
inline constexpr kit::CPoint kSourceFilesButton{39, 110};
inline constexpr kit::CPoint kExportFolderButton{39, 210};
inline constexpr kit::CPoint kConvertButton{39, 310};
inline constexpr kit::CPoint kOnSourceDisplay{100, 150};
inline constexpr kit::CPoint kOnExportDisplay{100, 250};
inline constexpr kit::CPoint kOnTitle{300, 20};

// A left click: the button is held where it was pressed for `heldLooks` looks of the press
// loop, then let go there.
inline void pressButton(kit::HeadlessScreen& screen, kit::CPoint button, int heldLooks = 3) {
    screen.pointer().script(std::vector<kit::PointerSample>(static_cast<std::size_t>(heldLooks), {true, button}));
    screen.press(button, kit::kLButton);
}

inline void pressConvert(kit::HeadlessScreen& screen) { pressButton(screen, kConvertButton); }

// A drag entering at `where` and released there, as the window system delivers it; answers
// what the drop was answered. Moving over the place answers what entering it did.
inline kit::DragEffect dragAndDrop(kit::HeadlessScreen& screen, const std::vector<std::string>& paths,
                                   kit::CPoint where) {
    const kit::DragEffect entered = screen.dragEnter(paths, where);
    EXPECT_EQ(screen.dragOver(where), entered);
    return screen.drop(paths, where);
}

// One plug-in's editor state, its editor and the screen that shows it.
struct EditorOnScreen {
    EditorOnScreen()
        : effect(std::make_unique<kit::testing::RecordingEffect>()),
          editor(new uEditor(effect.get(), EditorModel{batch, working, defaults})) {}

    // Opened, and idle twice: the first idle paints and takes up the texts, the second shows them.
    void openAndSettle() {
        editor->open(&screen);
        settle();
    }
    void settle() {
        editor->idle();
        editor->idle();
    }
    const kit::Image& shown() const { return screen.shown(); }

    kit::HeadlessScreen screen;
    BatchState batch;
    ParameterImage working{};
    ParameterImage defaults{};
    std::unique_ptr<kit::testing::RecordingEffect> effect;  // owns the editor
    uEditor* editor;
};

}  // namespace murik::test
