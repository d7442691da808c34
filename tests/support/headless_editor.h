#pragma once
// The plug-in's editor as a user works it on a headless screen: where its buttons and displays
// lie, a click of a button, files dragged onto it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/crect.h"
#include "kit/drop_data.h"
#include "kit/headless/headless_screen.h"
#include "kit/mouse_buttons.h"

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

}  // namespace murik::test
