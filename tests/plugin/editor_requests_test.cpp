/*
 * Checks the editor requests for builds with and without a window, chosen by kPluginHasEditor. The
 * first two tests each skip themselves in the build they do not fit, and the wheel test runs in
 * both with a different expected answer.
 */
#include <gtest/gtest.h>

#include "recorded_plugin.h"

namespace murik::test {
namespace {

constexpr VstInt32 kWheelIndex = 0x73744341;  // 's', 't', 'C', 'A'
constexpr VstIntPtr kWheelValue = 0x57686565;  // 'W', 'h', 'e', 'e'

TEST(EditorRequests, WithoutAnEditorEveryOneAnswersZero) {
    if (kPluginHasEditor) GTEST_SKIP() << "this build's plug-in has an editor";
    RecordedPlugin hosted;
    // The plug-in hands out a rectangle through a pointer to this pointer, so a null left in place
    // shows that nothing was written.
    ERect* rect = nullptr;
    EXPECT_EQ(hosted.dispatch(effEditGetRect, 0, 0, &rect), 0);
    EXPECT_EQ(rect, nullptr);
    for (const VstInt32 opcode : {effEditOpen, effEditClose, effEditIdle, effEditKeyDown, effEditKeyUp, effSetEditKnobMode})
        EXPECT_EQ(hosted.dispatch(opcode, 'a'), 0) << opcode;
    EXPECT_EQ(hosted.dispatch(effVendorSpecific, kWheelIndex, kWheelValue, nullptr, 1.0f), 0);
}

TEST(EditorRequests, TheEditorIs600By400AndDeclinesKeys) {
    if (!kPluginHasEditor) GTEST_SKIP() << "this build's plug-in has no editor";
    RecordedPlugin hosted;
    ERect* rect = nullptr;
    EXPECT_EQ(hosted.dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 400);
    EXPECT_EQ(rect->right, 600);
    EXPECT_EQ(hosted.dispatch(effEditKeyDown, 'a'), 0);
}

// A wheel message needs both the index and the value to match: the right index with value 0
// answers 0. The direction, 1.0 or -1.0, makes no difference.
TEST(EditorRequests, TheWheelIsTakenWheneverThereIsAnEditor) {
    RecordedPlugin hosted;
    const VstIntPtr taken = kPluginHasEditor ? 1 : 0;
    EXPECT_EQ(hosted.dispatch(effVendorSpecific, kWheelIndex, kWheelValue, nullptr, 1.0f), taken);
    EXPECT_EQ(hosted.dispatch(effVendorSpecific, kWheelIndex, kWheelValue, nullptr, -1.0f), taken);
    EXPECT_EQ(hosted.dispatch(effVendorSpecific, 0, 0, nullptr, 0.0f), 0);
    EXPECT_EQ(hosted.dispatch(effVendorSpecific, kWheelIndex, 0, nullptr, 1.0f), 0);
}

}  // namespace
}  // namespace murik::test
