// Blocks of every length a host may pass, with and without events pending, beside and in
// place: the frames asked for pass through, nothing outside them is written, and a block asks
// the host for its time once. Suspending and resuming between blocks loses no pending event.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "guarded_audio.h"
#include "instance.h"
#include "junk_events.h"
#include "tests/support/strict_host.h"

namespace murik::robustness {
namespace {

constexpr VstInt32 kMidiSize = sizeof(VstMidiEvent) - 8;

struct BlockCase {
    VstInt32 frames;
    bool eventHeld;  // an event that never falls due keeps the plug-in on its event path
    bool inPlace;
};

std::string blockName(const testing::TestParamInfo<BlockCase>& info) {
    const VstInt32 frames = info.param.frames;
    std::string name = frames < 0 ? "minus" + std::to_string(-static_cast<long long>(frames)) : std::to_string(frames);
    return name + (info.param.eventHeld ? "_held" : "_quiet") + (info.param.inPlace ? "_inPlace" : "_apart");
}

void PrintTo(const BlockCase& block, std::ostream* out) {
    *out << block.frames << " frames, " << (block.eventHeld ? "an event held" : "nothing pending") << ", "
         << (block.inPlace ? "in place" : "apart");
}

class RobustBlocks : public testing::TestWithParam<BlockCase> {};

TEST_P(RobustBlocks, PassTheirFramesAndTouchNothingElse) {
    const BlockCase block = GetParam();
    Instance plugin;
    if (block.eventHeld) {
        EventList held(std::vector<JunkEvent>{{"held", kVstMidiType, kMidiSize, -1}});
        ASSERT_EQ(plugin.dispatch(effProcessEvents, 0, 0, held.events()), 1);
    }
    const int frames = std::max<VstInt32>(block.frames, 0);
    GuardedStereo audio(frames + 64);  // room past the block, which must stay untouched
    if (block.inPlace) audio.useInPlace();
    test::StrictHost::instance().forget();
    // twice: a second block must not behave differently from the first
    for (int time = 0; time < 2; ++time) {
        plugin.processReplacing(audio.inputs, audio.outputs, block.frames);
        EXPECT_TRUE(audio.passedThrough(frames)) << "block " << time;
        audio.markOutputs();
    }
    EXPECT_EQ(test::StrictHost::instance().calls(audioMasterGetTime), 2);
    EXPECT_EQ(test::StrictHost::instance().allCalls(), 2);
    EXPECT_EQ(test::StrictHost::instance().oddCalls(), 0);
}

std::vector<BlockCase> blockCases() {
    std::vector<BlockCase> cases;
    for (const VstInt32 frames : {0, 1, 7, 4096, -1, -7, -4096, std::numeric_limits<VstInt32>::min()})
        for (const bool held : {false, true})
            for (const bool inPlace : {false, true}) cases.push_back({frames, held, inPlace});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Lengths, RobustBlocks, testing::ValuesIn(blockCases()), blockName);

TEST(RobustBlocks, WithNoFramesNullChannelListsAreNeverRead) {
    Instance plugin;
    test::StrictHost::instance().forget();
    // first with nothing pending, then on the event path
    for (const bool held : {false, true}) {
        if (held) {
            EventList list(std::vector<JunkEvent>{{"held", kVstMidiType, kMidiSize, -1}});
            plugin.dispatch(effProcessEvents, 0, 0, list.events());
        }
        for (const VstInt32 frames : {0, -1, -4096}) {
            plugin.processReplacing(nullptr, nullptr, frames);
            plugin.effect->process(plugin.effect, nullptr, nullptr, frames);
        }
    }
    EXPECT_EQ(test::StrictHost::instance().calls(audioMasterGetTime), 12);
}

// Block b (from 0) of `frames` each holds the frames b * frames + 1 to (b + 1) * frames, counted
// from the first block after the event was sent; an offset of 0 falls due in frame 1.
int dueBlock(int sentBefore, VstInt32 offset, int frames) { return sentBefore + (std::max(offset, 1) - 1) / frames; }

TEST(RobustSuspendResume, PendingEventsStillFallDueAndEveryResumeAsksForMidi) {
    constexpr int kBlocks = 40;
    constexpr int kFrames = 64;
    struct Sent {
        int beforeBlock;
        VstInt32 offset;
    };
    const std::vector<Sent> sent{{0, 3}, {0, 100}, {0, 1000}, {0, 2500}, {5, 1}, {10, 200}, {10, 0}, {20, 64}};
    Instance plugin;
    GuardedStereo audio(kFrames);
    test::StrictHost& host = test::StrictHost::instance();
    int resumes = 0;
    std::vector<int> expectedTimeRequests(kBlocks, 1);
    for (const Sent& event : sent) {
        const int block = dueBlock(event.beforeBlock, event.offset, kFrames);
        if (block < kBlocks) ++expectedTimeRequests[static_cast<std::size_t>(block)];
    }

    for (int block = 0; block < kBlocks; ++block) {
        host.forget();
        // events may arrive while the plug-in is suspended; they are held all the same
        plugin.dispatch(effMainsChanged, 0, 0);
        for (const Sent& event : sent) {
            if (event.beforeBlock != block) continue;
            EventList list(std::vector<JunkEvent>{{"note", kVstMidiType, kMidiSize, event.offset}});
            ASSERT_EQ(plugin.dispatch(effProcessEvents, 0, 0, list.events()), 1);
        }
        for (int time = 0; time < 3; ++time) {
            plugin.dispatch(effMainsChanged, 0, 1);
            ++resumes;
            plugin.dispatch(effMainsChanged, 0, 0);
        }
        plugin.dispatch(effMainsChanged, 0, 1);
        ++resumes;
        EXPECT_EQ(host.calls(audioMasterWantMidi), 4) << "block " << block;
        audio.markOutputs();
        plugin.processReplacing(audio.inputs, audio.outputs, kFrames);
        ASSERT_TRUE(audio.passedThrough(kFrames));
        EXPECT_EQ(host.calls(audioMasterGetTime), expectedTimeRequests[static_cast<std::size_t>(block)])
            << "block " << block;
        EXPECT_EQ(host.allCalls(), 4 + expectedTimeRequests[static_cast<std::size_t>(block)]) << "suspend asks nothing";
        EXPECT_EQ(host.oddCalls(), 0);
    }
    EXPECT_EQ(resumes, 4 * kBlocks);
}

}  // namespace
}  // namespace murik::robustness
