// Creating and closing the plug-in, and opening and closing its editor, as often as a strict
// validator does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "instance.h"
#include "tests/support/host_window.h"
#include "tests/support/strict_host.h"

namespace murik::robustness {
namespace {

// Also serves as a range of parameter indices below, so it must not exceed the plug-in's 1024
// parameters.
constexpr int kRounds = 200;

TEST(RobustLifecycle, CreatedAndClosedTwoHundredTimesEachInstanceIsWhole) {
    test::StrictHost& host = test::StrictHost::instance();
    // The host object is shared between tests, so earlier calls must be dropped before the exact
    // counts below can hold.
    host.forget();
    for (int round = 0; round < kRounds; ++round) {
        Instance plugin(EditorChoice::asCreated);
        ASSERT_EQ(plugin.effect->magic, kEffectMagic);
        ASSERT_EQ(plugin.effect->numParams, 1024);
        ASSERT_EQ(plugin.effect->uniqueID, vstFourCharacters('M', 'u', 'R', 'V'));
        ASSERT_EQ(plugin.dispatch(effGetVendorVersion), 67074);
        // Closed by hand to check the answer; the destructor then sends no second effClose.
        ASSERT_EQ(plugin.close(), 1);
    }
    // each creation asks for the version and refreshes the display, and nothing else
    EXPECT_EQ(host.calls(audioMasterVersion), kRounds);
    EXPECT_EQ(host.calls(audioMasterUpdateDisplay), kRounds);
    // With 200 calls of each kind above, a total of 400 leaves no room for a third kind.
    EXPECT_EQ(host.allCalls(), 2 * kRounds);
    EXPECT_EQ(host.oddCalls(), 0);
}

TEST(RobustLifecycle, TwoHundredLiveInstancesKeepTheirOwnStateAndCloseInAnyOrder) {
    std::vector<std::unique_ptr<Instance>> plugins;
    for (int round = 0; round < kRounds; ++round) {
        plugins.push_back(std::make_unique<Instance>());
        // Each instance gets its own value in its own parameter: instance 50 holds 0.25 in
        // parameter 50, and its name carries the same number.
        const float value = static_cast<float>(round) / kRounds;
        plugins.back()->setParameter(round, value);
        const std::string name = "Instance " + std::to_string(round);
        plugins.back()->dispatch(effSetProgramName, 0, 0, const_cast<char*>(name.c_str()));
    }
    std::vector<int> order(kRounds);
    for (int round = 0; round < kRounds; ++round) order[round] = round;
    // The fixed seed repeats the same order on every run with a given standard library, so a
    // failure can be reproduced.
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    // half go in a shuffled order; the other half must not have noticed
    for (int at = 0; at < kRounds / 2; ++at) {
        ASSERT_EQ(plugins[order[at]]->close(), 1);
        // Destroys the wrapper too and leaves a null slot, by which the loop below tells closed
        // instances from live ones.
        plugins[order[at]].reset();
    }
    for (int round = 0; round < kRounds; ++round) {
        if (plugins[round] == nullptr) continue;
        EXPECT_EQ(plugins[round]->getParameter(round), static_cast<float>(round) / kRounds) << round;
        // The neighbouring parameter was set only in the next instance. If instances shared
        // storage, instance 50 would read 0.255 from parameter 51 instead of 0.
        EXPECT_EQ(plugins[round]->getParameter((round + 1) % kRounds), 0.0f) << round;
        char name[64] = {};
        plugins[round]->dispatch(effGetProgramName, 0, 0, name);
        EXPECT_EQ(std::string(name), "Instance " + std::to_string(round));
    }
}

TEST(RobustLifecycle, TheEditorOpensAndClosesTwoHundredTimes) {
    Instance plugin;
    ASSERT_TRUE(plugin.hasEditor());
    test::HostWindow window;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_EQ(plugin.dispatch(effEditOpen, 0, 0, window.handle()), 1) << round;
        ASSERT_TRUE(window.holdsEditor()) << round;
        EXPECT_EQ(plugin.dispatch(effEditIdle), 1);
        EXPECT_EQ(plugin.dispatch(effEditIdle), 1);
        // Starts as null in each round, so a rectangle from an earlier opening cannot pass for a
        // fresh answer.
        ERect* rect = nullptr;
        ASSERT_EQ(plugin.dispatch(effEditGetRect, 0, 0, &rect), 1);
        ASSERT_NE(rect, nullptr);
        EXPECT_EQ(rect->right - rect->left, 600);
        EXPECT_EQ(rect->bottom - rect->top, 400);
        ASSERT_EQ(plugin.dispatch(effEditClose), 1) << round;
        ASSERT_FALSE(window.holdsEditor()) << round;
    }
    // a closed editor still answers the requests hosts send it out of order
    EXPECT_EQ(plugin.dispatch(effEditIdle), 1);
    EXPECT_EQ(plugin.dispatch(effEditClose), 1);
    EXPECT_FALSE(window.holdsEditor());
}

TEST(RobustLifecycle, ClosingWithTheEditorStillOpenTakesItsWindowAlong) {
    // Outlives every instance made in the loop, so it can still be asked about the editor after
    // the plug-in is closed, and each round begins with the window the last one left empty.
    test::HostWindow window;
    for (int round = 0; round < kRounds; ++round) {
        Instance plugin;
        ASSERT_EQ(plugin.dispatch(effEditOpen, 0, 0, window.handle()), 1);
        plugin.dispatch(effEditIdle);
        // No effEditClose is sent first: effClose alone has to take the editor out of the host's
        // window.
        ASSERT_EQ(plugin.close(), 1);
        ASSERT_FALSE(window.holdsEditor()) << round;
    }
}

}  // namespace
}  // namespace murik::robustness
