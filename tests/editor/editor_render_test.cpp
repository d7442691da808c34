/*
 * Opens the editor on the headless screen and checks the finished frame pixel by pixel. A test
 * puts its texts into batch, lets openAndSettle() paint them, then compares shown() with fixed
 * colours, fixed ink rectangles, the bare background bitmap or a second editor drawn by
 * renderedEditor(). Texts travel from batch to the screen only through idle(), and it takes two of
 * them, so a test that changes a text after opening must idle twice before it looks.
 */
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "kit/cbitmap.h"
#include "plugin_batch/library_texts.h"
#include "tests/support/png_file.h"

namespace murik::testing {
namespace {

// Pixels are compared whole, so these colours carry the opaque alpha byte 0xFF on top.
constexpr Pixel kPaper = 0xFFDEDBCF;
constexpr Pixel kBar = 0xFF191919;
constexpr Pixel kReleased = 0xFF6F1D1C;

// Loaded once and kept until the program ends, so the returned reference stays valid and the tests
// share one decoded bitmap.
const Image& background() {
    static const kit::CBitmap bitmap(10000);
    return bitmap.image();
}

// The right and bottom edges are excluded: {30, 140, 60, 165} covers 30 by 25 pixels, and an area
// of no width or height counts 0.
int whiteInkIn(const Image& image, const CRect& area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) count += whiteInk(image.at(x, y)) ? 1 : 0;
    }
    return count;
}

struct PixelCase {
    const char* what;
    CPoint where;
    Pixel expected;
};

// Several rows straddle an edge so that a shift of one pixel fails. The source files button covers
// x 29 to 48 and y 100 to 119, so 28, 49 and y 120 must already be paper. The bar's last pixel is
// {562, 165} because its rectangle excludes 563 and 166.
const PixelCase kPixels[] = {
    {"paper below the title", {300, 70}, kPaper},
    {"paper between the labels", {450, 190}, kPaper},
    {"left border strip", {10, 200}, 0xFF40261F},
    {"right border strip", {590, 200}, 0xFF40261F},
    {"first bar, past the text", {400, 150}, kBar},
    {"second bar, past the text", {400, 250}, kBar},
    {"first bar's right end", {562, 165}, kBar},
    {"source files button, top left", {29, 100}, kReleased},
    {"source files button, bottom right", {48, 119}, kReleased},
    {"left of the source files button", {28, 110}, kPaper},
    {"right of the source files button", {49, 110}, kPaper},
    {"below the source files button", {39, 120}, kPaper},
    {"export folder button", {39, 210}, kReleased},
    {"convert button", {39, 310}, kReleased},
};

TEST_F(EditorTest, ShowsTheBackgroundButtonsAndNoneInBothDisplays) {
    openAndSettle();
    std::cout << "editor rendered to " << kit::testing::saveArtefact(shown(), "editor.png") << "\n";
    // The size is asserted, not merely expected, because the pixel reads below rely on a frame of
    // 600 by 400.
    ASSERT_EQ(shown().width, 600);
    ASSERT_EQ(shown().height, 400);
    for (const PixelCase& c : kPixels) {
        EXPECT_EQ(shown().at(c.where.x, c.where.y), c.expected) << c.what;
    }
    for (const CRect& display : {kSourceFilesDisplay, kExportFolderDisplay}) {
        EXPECT_GT(whiteInkIn(shown(), {30, display.top, 60, display.bottom}), 20)
            << "None in the bar at " << display.top;
        // From x 60 on the bar must be bare, as the ink of "None" ends before 55. The extra 1
        // starts the count at the bar's first row, 141 for the upper display, since the display
        // itself begins one row higher.
        EXPECT_EQ(whiteInkIn(shown(), {60, display.top + 1, 563, display.bottom}), 0) << display.top;
    }
}

// Where the displays' text lands, in fixed frame pixels. The pen starts at x 30: the text
// rectangle begins at the display's left edge 29 and the text is inset by 1. The 12-pixel line
// of 11-pixel Arial (ascent 10) is centred in the 24-pixel band from the display's top, so the
// baseline lies 16 below that top. An "H" stands 8 pixels high on the baseline, inked from one
// pixel right of the pen over 6 columns, and each further "H" advances 8 pixels.
struct TextInkCase {
    const char* what;
    const char* fileListText;
    const char* folderText;
    CRect sourceFilesInk;
    CRect exportFolderInk;
};

void PrintTo(const TextInkCase& row, std::ostream* out) { *out << row.what; }

class TextInk : public EditorTest, public ::testing::WithParamInterface<TextInkCase> {};

// The texts are set before opening, so the first idle already takes them up and the second shows
// them.
TEST_P(TextInk, LandsAtTheFixedPenAndBaselineOfEachDisplay) {
    batch.fileListText = GetParam().fileListText;
    batch.folderText = GetParam().folderText;
    openAndSettle();
    EXPECT_EQ(textInkOn(shown(), kSourceFilesBar), GetParam().sourceFilesInk);
    EXPECT_EQ(textInkOn(shown(), kExportFolderBar), GetParam().exportFolderInk);
}

// For "HHHH" the first letter ends at 30 + 1 + 6 = 37 and three more advances of 8 make 61. The
// rows follow from the baseline: 140 + 16 = 156 is the excluded bottom, and 156 - 8 = 148 the top.
// Empty texts leave no ink, which textInkOn() reports as an empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    EditorTest, TextInk,
    ::testing::Values(TextInkCase{"one H in each", "H", "H", {31, 148, 37, 156}, {31, 248, 37, 256}},
                    TextInkCase{"four H and one", "HHHH", "H", {31, 148, 61, 156}, {31, 248, 37, 256}},
                    TextInkCase{"one H and two", "H", "HH", {31, 148, 37, 156}, {31, 248, 45, 256}},
                    TextInkCase{"None in both", "None", "None", {31, 148, 55, 156}, {31, 248, 55, 256}},
                    TextInkCase{"a chosen folder", "None", "D:\\Presets\\Murik", {31, 148, 55, 156},
                                {31, 248, 111, 256}},
                    TextInkCase{"nothing", "", "", {}, {}}));

// A folder text set after opening shows in the export display at the second idle, not the first.
TEST_F(EditorTest, AChangedFolderShowsInTheExportDisplayAtTheSecondIdle) {
    openAndSettle();
    batch.folderText = "D:\\Presets\\Murik";
    editor->idle();
    EXPECT_EQ(textInkOn(shown(), kExportFolderBar), (CRect{31, 248, 55, 256})) << "still None";
    editor->idle();
    EXPECT_EQ(textInkOn(shown(), kExportFolderBar), (CRect{31, 248, 111, 256}));
    EXPECT_EQ(textInkOn(shown(), kSourceFilesBar), (CRect{31, 148, 55, 156})) << "the file display keeps None";
}

// Both halves are needed: the area must look like bare background, and a press inside it must
// begin no edit, so a button that is invisible but still active fails too.
TEST_F(EditorTest, LeavesTheHelpButtonUnplaced) {
    openAndSettle();
    EXPECT_EQ(differingPixels(shown(), background(), {557, 25, 577, 45}), 0);
    screen.press({565, 35}, kit::kLButton);
    EXPECT_TRUE(effect->edits.empty());
}

TEST_F(EditorTest, EmptyTextLeavesTheBarPlain) {
    batch.fileListText = "";
    openAndSettle();
    EXPECT_EQ(differingPixels(shown(), background(), kSourceFilesDisplay), 0);
}

TEST_F(EditorTest, LongTextIsCutAtTheDisplaysTextEdge) {
    batch.fileListText = std::string(255, 'W');
    openAndSettle();
    kit::testing::saveArtefact(shown(), "editor-long-text.png");
    const CRect rows{0, kSourceFilesDisplay.top, 600, kSourceFilesDisplay.bottom};
    // The display ends at 568 and the text is inset by 1, so 567 is the first column that must
    // stay untouched. The next check wants ink in 560 to 566, which shows that the text really
    // reached the edge and was cut there. The last one guards the columns left of the pen at 30.
    EXPECT_EQ(differingPixels(shown(), background(), {567, rows.top, 600, rows.bottom}), 0);
    EXPECT_GT(differingPixels(shown(), background(), {560, rows.top, 567, rows.bottom}), 0);
    EXPECT_EQ(differingPixels(shown(), background(), {0, rows.top, 30, rows.bottom}), 0);
}

// What the source display says during and after the longest runs ends well before its edge.
TEST_F(EditorTest, TheLongestProgressAndOutcomeTextsFitTheSourceDisplay) {
    // 199997 plus one failed and one skipped source make 199999 outcomes. That is one short of the
    // 200000 passed with the first outcome text and exactly the number passed with the second, so
    // both wordings are measured with six-digit counts.
    std::vector<SourceOutcome> stopped(199997, SourceOutcome{"x", "x.fxp", std::nullopt, {}});
    stopped.push_back({"y", std::nullopt, ConversionFailure{"broken"}, {}});
    stopped.push_back({"z", std::nullopt, std::nullopt, {}});
    stopped.back().skipped = "given before as y";
    const std::vector<std::string> texts{scanningText(1234567), convertingText(199999, 200000),
                                         runOutcomeText(stopped, 200000, ReportState::written),
                                         runOutcomeText(stopped, 199999, ReportState::notWritten)};
    for (const std::string& text : texts) {
        const CRect ink = textInkOn(renderedEditor(text), kSourceFilesBar);
        // The lower bound catches a text that was not drawn, whose empty rectangle would pass the
        // upper bound. The upper bound is 563 - 4 = 559, which a text cut at the edge would
        // overrun.
        EXPECT_GT(ink.right, 200) << text;
        EXPECT_LT(ink.right, kSourceFilesBar.right - 4) << text;
    }
}

// Win32's DrawText takes a single ampersand as a mark for the next letter unless told otherwise.
// If it were swallowed here, "A&B" would gain too little ink over "AB" to pass.
TEST_F(EditorTest, AmpersandIsShownItself) {
    const Image withAmpersand = renderedEditor("A&B");
    const Image without = renderedEditor("AB");
    EXPECT_GT(whiteInkIn(withAmpersand, kSourceFilesDisplay), whiteInkIn(without, kSourceFilesDisplay) + 5);
    EXPECT_GT(differingPixels(withAmpersand, without, {40, 140, 60, 165}), 0);
}

TEST_F(EditorTest, ShorterTextLeavesNoTraceOfTheLongerOne) {
    batch.fileListText = "a rather longer list of chosen patch files.repatch";
    batch.folderText = "C:\\Presets\\A long folder name";
    openAndSettle();
    batch.fileListText = "ab";
    batch.folderText = "C:\\";
    settle();
    const Image fresh = renderedEditor("ab", "C:\\");
    // The whole frame is compared, so leftovers of the old text outside the displays would count
    // as well.
    EXPECT_EQ(differingPixels(shown(), fresh, {0, 0, 600, 400}), 0);
}

// The idle that takes up a new text marks the display; the next idle shows it.
TEST_F(EditorTest, ChangedTextShowsAtTheIdleAfterTheOneThatTookItUp) {
    openAndSettle();
    // A copy, because shown() returns a reference to the screen's own image, which later painting
    // changes.
    const Image before = shown();
    batch.fileListText = "A.repatch";
    editor->idle();
    EXPECT_EQ(differingPixels(shown(), before, kSourceFilesDisplay), 0);
    editor->idle();
    EXPECT_EQ(differingPixels(shown(), renderedEditor("A.repatch"), {0, 0, 600, 400}), 0);
}

// The texts change while the editor is closed, so no idle can have taken them up. The same editor
// object must read them afresh when it opens again.
TEST_F(EditorTest, ReopeningShowsTheCurrentTexts) {
    openAndSettle();
    editor->close();
    EXPECT_FALSE(screen.hasWindow());
    batch.fileListText = "B.repatch";
    batch.folderText = "D:\\Out";
    openAndSettle();
    EXPECT_EQ(differingPixels(shown(), renderedEditor("B.repatch", "D:\\Out"), {0, 0, 600, 400}), 0);
}

}  // namespace
}  // namespace murik::testing
