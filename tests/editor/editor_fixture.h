#pragma once
// The editor tests' fixture, and what they compare in the pixels the editor shows.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "kit/crect.h"
#include "kit/image.h"
#include "tests/support/headless_editor.h"

namespace murik::testing {

using kit::CPoint;
using kit::CRect;
using kit::Image;
using kit::Pixel;

using test::kConvertButton;
using test::kExportFolderButton;
using test::kSourceFilesButton;
// Frame coordinates of the two displays.
inline constexpr CRect kSourceFilesDisplay{29, 140, 568, 165};
inline constexpr CRect kExportFolderDisplay{29, 240, 568, 265};
// The background's dark bars under the two displays' text.
inline constexpr CRect kSourceFilesBar{26, 141, 563, 166};
inline constexpr CRect kExportFolderBar{26, 241, 563, 266};

using test::EditorOnScreen;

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
