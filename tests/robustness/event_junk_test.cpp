// Junk in the event list: every kind is answered 1, only MIDI events are held and fall due on
// time (one more time request in their frame), and a full table takes nothing for as long as
// the host keeps sending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "guarded_audio.h"
#include "instance.h"
#include "junk_events.h"
#include "tests/support/strict_host.h"

namespace murik::robustness {
namespace {

constexpr int kBlock = 4096;
constexpr VstInt32 kMidiSize = sizeof(VstMidiEvent) - 8;

// The time requests of one block: one for the block, one per event falling due in it.
int timeRequestsOfBlock(const Instance& plugin, GuardedStereo& audio, int frames) {
    test::StrictHost::instance().forget();
    audio.markOutputs();
    plugin.processReplacing(audio.inputs, audio.outputs, frames);
    EXPECT_TRUE(audio.passedThrough(frames));
    EXPECT_EQ(test::StrictHost::instance().oddCalls(), 0);
    return test::StrictHost::instance().calls(audioMasterGetTime);
}

std::string junkName(const testing::TestParamInfo<JunkEvent>& info) {
    std::string name;
    for (const char c : std::string(info.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

class RobustJunkEvents : public testing::TestWithParam<JunkEvent> {};

TEST_P(RobustJunkEvents, IsAnsweredOneAndFallsDueOnlyIfItIsATimelyMidiEvent) {
    const JunkEvent junk = GetParam();
    Instance plugin;
    GuardedStereo audio(kBlock);
    EventList list(std::vector<JunkEvent>{junk});
    ASSERT_EQ(plugin.dispatch(effProcessEvents, 0, 0, list.events()), 1);
    EXPECT_EQ(timeRequestsOfBlock(plugin, audio, kBlock), junk.fallsDueWithin(kBlock) ? 2 : 1);
    EXPECT_EQ(timeRequestsOfBlock(plugin, audio, kBlock), junk.fallsDueWithin(2 * kBlock) && !junk.fallsDueWithin(kBlock) ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RobustJunkEvents, testing::ValuesIn(junkEvents()), junkName);

TEST(RobustJunkEvents, TheWholeTableAtOnceHoldsOnlyItsMidiEvents) {
    Instance plugin;
    GuardedStereo audio(kBlock);
    EventList list(junkEvents());
    ASSERT_EQ(plugin.dispatch(effProcessEvents, 0, 0, list.events()), 1);
    const auto due = std::count_if(junkEvents().begin(), junkEvents().end(),
                                   [](const JunkEvent& junk) { return junk.fallsDueWithin(kBlock); });
    EXPECT_EQ(timeRequestsOfBlock(plugin, audio, kBlock), 1 + due);
}

TEST(RobustJunkEvents, ListsWithNoOrANegativeCountHoldNothing) {
    Instance plugin;
    GuardedStereo audio(kBlock);
    EventList list(std::vector<JunkEvent>{{"note", kVstMidiType, kMidiSize, 5}});
    VstEvents* events = list.events();
    for (const VstInt32 count : {0, -1, -1000000}) {
        events->numEvents = count;
        ASSERT_EQ(plugin.dispatch(effProcessEvents, 0, 0, events), 1);
    }
    EXPECT_EQ(timeRequestsOfBlock(plugin, audio, kBlock), 1);
}

TEST(RobustJunkEvents, AFullTableTakesNothingForThousandsOfBlocks) {
    Instance plugin;
    // 250 events that never fall due hold every entry for good
    EventList filling;
    for (int entry = 0; entry < 250; ++entry) filling.add({"held", kVstMidiType, kMidiSize, -5});
    ASSERT_EQ(plugin.dispatch(effProcessEvents, 0, 0, filling.events()), 1);
    EventList junk(junkEvents());
    EventList notes;
    for (int note = 0; note < 300; ++note) notes.add({"note", kVstMidiType, kMidiSize, note % 3});
    GuardedStereo audio(512);
    int wrongBlocks = 0;
    for (int block = 0; block < 3000; ++block) {
        ASSERT_EQ(plugin.dispatch(effProcessEvents, 0, 0, (block % 2 == 0 ? junk : notes).events()), 1);
        const int frames = (block * 37) % 513;  // 0 to 512
        if (timeRequestsOfBlock(plugin, audio, frames) != 1) ++wrongBlocks;
    }
    EXPECT_EQ(wrongBlocks, 0) << "a full table held an event, so it fell due";
}

}  // namespace
}  // namespace murik::robustness
