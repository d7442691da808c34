#pragma once
// The plug-in's editor on a headless screen, with the plug-in's state it shows and changes.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "batch/batch_state.h"
#include "convert/parameter_image.h"
#include "editor/u_editor.h"
#include "kit/headless/headless_screen.h"
#include "kit/mouse_buttons.h"
#include "recording_effect.h"

namespace murik::testing {

using kit::CPoint;
using kit::CRect;
using kit::Image;
using kit::Pixel;

// Frame coordinates of what a user clicks.
inline constexpr CPoint kSourceFilesButton{39, 110};
inline constexpr CPoint kExportFolderButton{39, 210};
inline constexpr CPoint kConvertButton{39, 310};
inline constexpr CRect kSourceFilesDisplay{29, 140, 568, 165};
inline constexpr CRect kExportFolderDisplay{29, 240, 568, 265};
// The background's dark bars under the two displays' text.
inline constexpr CRect kSourceFilesBar{26, 141, 563, 166};
inline constexpr CRect kExportFolderBar{26, 241, 563, 266};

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
    const Image& shown() const { return screen.shown(); }

    kit::HeadlessScreen screen;
    BatchState batch;
    ParameterImage working{};
    ParameterImage defaults{};
    std::unique_ptr<kit::testing::RecordingEffect> effect;  // owns the editor
    uEditor* editor;
};

class EditorTest : public ::testing::Test, public EditorOnScreen {};

// How pixels of area differ between two equally sized images.
int differingPixels(const Image& a, const Image& b, const CRect& area);

// A pixel of the displays' white text.
bool whiteInk(Pixel p);

// The smallest rectangle that holds every pixel of white text on the bar; empty when there is none.
CRect textInkOn(const Image& image, const CRect& bar);

// The editor as it shows the two texts, rendered on a screen of its own.
Image renderedEditor(const std::string& fileListText, const std::string& folderText = "None");

}  // namespace murik::testing

namespace murik::kit {
void PrintTo(const CRect& rect, std::ostream* out);
}  // namespace murik::kit
