/*
 * Checks the editor around its window's life: it belongs to the effect from construction, reports
 * the same size open or closed, idles harmlessly before opening, and can be opened and closed many
 * times on one screen.
 */
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace murik::testing {
namespace {

// A failed ASSERT leaves this helper but not the calling test. It keeps the reads below from going
// through a null pointer.
void expectEditorRect(uEditor& editor) {
    ERect* rect = nullptr;
    ASSERT_TRUE(editor.getRect(&rect));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 400);
    EXPECT_EQ(rect->right, 600);
}

TEST_F(EditorTest, AttachesItselfToThePlugin) {
    EXPECT_EQ(effect->getEditor(), editor);
    EXPECT_NE(effect->getAeffect()->flags & effFlagsHasEditor, 0);
}

TEST_F(EditorTest, IsSixHundredByFourHundredOpenOrClosed) {
    expectEditorRect(*editor);
    EXPECT_TRUE(editor->open(&screen));
    expectEditorRect(*editor);
    editor->close();
    expectEditorRect(*editor);
}

TEST_F(EditorTest, IdleWhileClosedDoesNothing) {
    editor->idle();
    EXPECT_FALSE(screen.hasWindow());
    EXPECT_EQ(editor->getFrame(), nullptr);
}

TEST_F(EditorTest, DeclinesKeysAndTakesTheWheel) {
    VstKeyCode key{'a', 0, 0};
    EXPECT_FALSE(editor->onKeyDown(key));
    openAndSettle();
    EXPECT_FALSE(editor->onKeyDown(key));
    EXPECT_TRUE(editor->onWheel(1.0f));
}

TEST_F(EditorTest, OpensAndClosesRepeatedly) {
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(editor->open(&screen));
        // One idle is enough to paint, so each round closes a window that has been drawn.
        editor->idle();
        editor->close();
    }
    EXPECT_FALSE(screen.hasWindow());
    EXPECT_EQ(batch.fileListText, "None") << "opening and closing never change the plug-in's data";
}

}  // namespace
}  // namespace murik::testing
