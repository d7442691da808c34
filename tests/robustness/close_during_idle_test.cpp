// While a push button is held, the kit gives the host idle time (audioMasterIdle), in which a
// host does its own work and may close the editor or the whole plug-in: nothing freed may be
// touched afterwards, and a closed instance hears nothing more.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instance.h"
#include "kit/aeffguieditor.h"
#include "kit/headless/headless_screen.h"
#include "platform/scripted/scripted_platform.h"
#include "plugin/a_plugin.h"
#include "tests/support/headless_editor.h"
#include "tests/support/strict_host.h"

namespace murik::robustness {
namespace {

constexpr int kPollsHeld = 40;  // 400 ms of holding: the kit's idle runs every 100 ms

struct IdleCase {
    const char* what;
    void (*duringIdle)(AEffect* effect);
    bool closesPlugin;
};

void PrintTo(const IdleCase& row, std::ostream* out) { *out << row.what; }

int idles = 0;  // host idle calls since the press began

void closeEditor(AEffect* effect) {
    if (++idles == 1) effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
}

void closePlugin(AEffect* effect) {
    if (++idles == 1) effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

void closeBoth(AEffect* effect) {
    if (++idles != 1) return;
    effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

class RobustCloseDuringHostIdle : public testing::TestWithParam<IdleCase> {
protected:
    ~RobustCloseDuringHostIdle() override { test::StrictHost::instance().duringIdle = nullptr; }

    platform::ScriptedPlatform boxes;
    platform::ScopedOverride use{boxes};
    kit::HeadlessScreen screen;
    Instance instance;
};

TEST_P(RobustCloseDuringHostIdle, NothingFreedIsTouchedAndTheClosedInstanceIsSilent) {
    const IdleCase& row = GetParam();
    APlugin& plugin = *static_cast<APlugin*>(static_cast<AudioEffect*>(instance.effect->object));
    const kit::Lifetime::Watch editorAlive = static_cast<kit::AEffGUIEditor*>(plugin.getEditor())->watchLifetime();
    ASSERT_EQ(instance.dispatch(effEditOpen, 0, 0, &screen), 1);
    test::StrictHost& host = test::StrictHost::instance();
    host.forget();
    idles = 0;
    host.duringIdle = row.duringIdle;
    if (row.closesPlugin) instance.effect = nullptr;  // the host lets go of it with effClose
    test::pressButton(screen, test::kConvertButton, kPollsHeld);

    EXPECT_EQ(idles, 1) << "the kit gave the host idle time once, and never again once it closed";
    EXPECT_FALSE(screen.hasWindow());
    EXPECT_EQ(editorAlive.alive(), !row.closesPlugin);
    if (row.closesPlugin) {
        EXPECT_EQ(host.calls(audioMasterEndEdit), 0) << "a closed instance called its host";
    }
}

INSTANTIATE_TEST_SUITE_P(HostIdle, RobustCloseDuringHostIdle,
                         testing::Values(IdleCase{"EditorClosed", closeEditor, false},
                                         IdleCase{"PlugInClosed", closePlugin, true},
                                         IdleCase{"EditorThenPlugInClosed", closeBoth, true}),
                         [](const testing::TestParamInfo<IdleCase>& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace murik::robustness
