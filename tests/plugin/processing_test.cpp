// Audio, MIDI events, suspend and resume, edit notifications and the wheel request.
#include <gtest/gtest.h>

#include <vector>

#include "recorded_plugin.h"

namespace murik::test {
namespace {

// Leaves the outputs, the recorded calls and the probe as they are, unlike timeRequestsDuring, for
// a test that looks just at what a block does to pending events.
void processReplacing(RecordedPlugin& hosted, StereoBuffers& buffers, int frames) {
    hosted.effect->processReplacing(hosted.effect, buffers.inputs, buffers.outputs, frames);
}

class PassThrough : public testing::TestWithParam<int> {};

TEST_P(PassThrough, CopiesEachInputToItsOutputAndAsksForTheTimeOnce) {
    RecordedPlugin hosted;
    const int frames = GetParam();
    StereoBuffers buffers(frames);
    // The list {0} means one request, made while no frame had been copied yet. The outputs are
    // filled with NaN beforehand, so the comparisons below can't pass on old samples.
    EXPECT_EQ(timeRequestsDuring(hosted, buffers, frames), std::vector<int>{0});
    EXPECT_EQ(buffers.output(0), buffers.input(0));
    EXPECT_EQ(buffers.output(1), buffers.input(1));
}

INSTANTIATE_TEST_SUITE_P(Audio, PassThrough, testing::Values(1, 2, 7, 64, 1000, 1024, 4096));

TEST_P(PassThrough, InPlaceLeavesTheSamples) {
    RecordedPlugin hosted;
    StereoBuffers buffers(GetParam());
    // Copies are needed because the block writes into the same memory that input() reads
    // afterwards.
    const std::vector<float> left = buffers.input(0);
    const std::vector<float> right = buffers.input(1);
    hosted.effect->processReplacing(hosted.effect, buffers.inputs, buffers.inputs, GetParam());
    EXPECT_EQ(buffers.input(0), left);
    EXPECT_EQ(buffers.input(1), right);
    EXPECT_TRUE(buffers.guardsIntact());
}

TEST_P(PassThrough, TheDeprecatedEntryReplacesToo) {
    RecordedPlugin hosted;
    StereoBuffers buffers(GetParam());
    // The outputs start as NaN, and NaN plus a sample is still NaN, so an entry that added to the
    // output instead of replacing it would fail both comparisons.
    hosted.effect->process(hosted.effect, buffers.inputs, buffers.outputs, GetParam());
    EXPECT_EQ(buffers.output(0), buffers.input(0));
    EXPECT_EQ(buffers.output(1), buffers.input(1));
    // The calls aren't cleared beforehand, so the count of one also covers the creation of the
    // plug-in.
    EXPECT_EQ(hosted.host.callsOf(audioMasterGetTime).size(), 1u);
}

// Channel placements within one pool of samples, as offsets of in0, in1, out0 and out1.
struct Layout {
    const char* name;
    int in0, in1, out0, out1;
};

class BufferLayouts : public testing::TestWithParam<Layout> {};

// Both inputs of a frame are read before either output is written, whatever the host shares.
TEST_P(BufferLayouts, GiveTheFrameByFrameResult) {
    constexpr int kFrames = 32;
    std::vector<float> pool(200);
    for (std::size_t index = 0; index < pool.size(); ++index) pool[index] = static_cast<float>(index) + 0.5f;
    std::vector<float> expected = pool;
    const Layout& layout = GetParam();
    // This loop is the reference, and its order matters once ranges overlap. With OutputsOneAhead,
    // frame 0 copies 0.5 from offset 0 to offset 1, frame 1 reads that 0.5 and puts it at offset
    // 2, and so on until offsets 1 to 32 hold 0.5. A memmove would give a shifted copy instead.
    for (int frame = 0; frame < kFrames; ++frame) {
        const float left = expected[static_cast<std::size_t>(layout.in0 + frame)];
        const float right = expected[static_cast<std::size_t>(layout.in1 + frame)];
        expected[static_cast<std::size_t>(layout.out0 + frame)] = left;
        // The right channel is written second, so with OneOutputForBoth its sample is the one that
        // stays.
        expected[static_cast<std::size_t>(layout.out1 + frame)] = right;
    }
    RecordedPlugin hosted;
    float* inputs[] = {pool.data() + layout.in0, pool.data() + layout.in1};
    float* outputs[] = {pool.data() + layout.out0, pool.data() + layout.out1};
    hosted.effect->processReplacing(hosted.effect, inputs, outputs, kFrames);
    EXPECT_EQ(pool, expected);
}

// In OutputsOverlapEachOther the outputs share offsets 96 to 111: the right channel writes 96 in
// frame 0 and the left overwrites it in frame 16. In SecondOutputInsideFirstInput the left input
// reads offset 40 in frame 20, after the right output filled it in frame 0. The highest offset,
// 160, ends at 191, inside the pool of 200.
INSTANTIATE_TEST_SUITE_P(
    Audio, BufferLayouts,
    testing::Values(Layout{"Separate", 0, 40, 80, 120}, Layout{"InPlace", 0, 40, 0, 40},
                    Layout{"Crossed", 0, 40, 40, 0}, Layout{"FirstOutputOnSecondInput", 0, 40, 40, 120},
                    Layout{"SecondOutputOnFirstInput", 0, 40, 80, 0}, Layout{"OneOutputForBoth", 0, 40, 80, 80},
                    Layout{"OneInputForBoth", 0, 0, 80, 120}, Layout{"OutputsOneAhead", 0, 40, 1, 41}, Layout{"FirstOutputOneAhead", 0, 80, 1, 120},
                    Layout{"SecondOutputOneAhead", 0, 80, 160, 81},
                    Layout{"OutputsOneBehind", 1, 41, 0, 40}, Layout{"OutputsOverlapEachOther", 0, 40, 80, 96},
                    Layout{"SecondOutputInsideFirstInput", 20, 120, 160, 40}),
    [](const testing::TestParamInfo<Layout>& param) { return std::string(param.param.name); });

TEST(Audio, EmptyAndNegativeBlocksStillAskForTheTime) {
    RecordedPlugin hosted;
    StereoBuffers buffers(4);
    // A count of zero or less copies nothing, yet the opening request is still made. The buffers
    // keep four frames of their own, since StereoBuffers sizes its storage from its argument and
    // couldn't be built for -1024.
    for (const int frames : {0, -1, -1024}) {
        EXPECT_EQ(timeRequestsDuring(hosted, buffers, frames), std::vector<int>{0}) << frames;
        EXPECT_EQ(buffers.framesCopied(), 0) << frames;
    }
}

struct TimingCase {
    const char* name;
    VstInt32 deltaFrames;
    int frames;
    std::vector<int> requests;  // frames copied at each time request
    int pendingAfter;
};

class EventTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(EventTiming, TheEventFallsDueInItsFrame) {
    RecordedPlugin hosted;
    StereoBuffers buffers(GetParam().frames);
    sendOne(hosted, noteOn(GetParam().deltaFrames));
    EXPECT_EQ(hosted.plugin().pendingEvents().count(), 1);
    // The first request opens the block, and a second one comes when the event falls due. It is
    // made before that frame is copied, so an offset of 3 shows as 2, while offsets 0 and 1 both
    // show as 0.
    EXPECT_EQ(timeRequestsDuring(hosted, buffers, GetParam().frames), GetParam().requests);
    EXPECT_EQ(buffers.output(0), buffers.input(0));
    EXPECT_EQ(buffers.output(1), buffers.input(1));
    EXPECT_EQ(hosted.plugin().pendingEvents().count(), GetParam().pendingAfter);
    if (GetParam().pendingAfter == 0) {
        EXPECT_EQ(hosted.plugin().pendingEvents().entry(0).deltaFrames, -99);
    }
}

// In a block of 8, an offset of 8 is the last that fits, and 9 stays pending for a later block.
// The negative offsets are still pending after 64 frames.
INSTANTIATE_TEST_SUITE_P(
    Events, EventTiming,
    testing::Values(TimingCase{"ThreeInTheThirdFrame", 3, 8, {0, 2}, 0},
                    TimingCase{"ZeroInTheFirstFrame", 0, 8, {0, 0}, 0},
                    TimingCase{"OneInTheFirstFrame", 1, 8, {0, 0}, 0},
                    TimingCase{"EightInTheLastFrame", 8, 8, {0, 7}, 0},
                    TimingCase{"NineCarriesOver", 9, 8, {0}, 1},
                    TimingCase{"ZeroInASingleFrame", 0, 1, {0, 0}, 0},
                    TimingCase{"NegativeNeverFallsDue", -5, 64, {0}, 1},
                    TimingCase{"MinusOneNeverFallsDue", -1, 64, {0}, 1},
                    TimingCase{"LargestCarriesOver", 0x7FFFFFFF, 1024, {0}, 1}),
    [](const testing::TestParamInfo<TimingCase>& param) { return std::string(param.param.name); });

TEST(Events, AnEventAboveTheBlockFallsDueInALaterBlock) {
    RecordedPlugin hosted;
    StereoBuffers buffers(8);
    // Each block of 8 takes 8 off the offset: 20, 12, 4. In the third block the remaining 4 falls
    // due in the fourth frame, with three frames copied.
    sendOne(hosted, noteOn(20));
    EXPECT_EQ(timeRequestsDuring(hosted, buffers, 8), std::vector<int>{0});
    EXPECT_EQ(hosted.plugin().pendingEvents().entry(0).deltaFrames, 12);
    EXPECT_EQ(timeRequestsDuring(hosted, buffers, 8), std::vector<int>{0});
    EXPECT_EQ(timeRequestsDuring(hosted, buffers, 8), (std::vector<int>{0, 3}));
    EXPECT_EQ(hosted.plugin().pendingEvents().count(), 0);
}

TEST(Events, AnEmptyBlockDoesNotCountDown) {
    RecordedPlugin hosted;
    StereoBuffers buffers(8);
    sendOne(hosted, noteOn(3));
    // A block of no frames leaves the offset at 3, so the next block behaves as if it came first.
    EXPECT_EQ(timeRequestsDuring(hosted, buffers, 0), std::vector<int>{0});
    EXPECT_EQ(timeRequestsDuring(hosted, buffers, 8), (std::vector<int>{0, 2}));
}

TEST(Events, SeveralFallingDueInOneFrameAskOncePerEvent) {
    RecordedPlugin hosted;
    StereoBuffers buffers(8);
    EventList list;
    // Requests come by frame, not by list order: one opens the block, then one at 0 for offset 0,
    // one at 1 for offset 2, and three at 3 for the events at offset 4.
    for (const VstInt32 delta : {4, 2, 4, 0, 4}) list.add(noteOn(delta));
    send(hosted, list);
    EXPECT_EQ(timeRequestsDuring(hosted, buffers, 8), (std::vector<int>{0, 0, 1, 3, 3, 3}));
    EXPECT_EQ(hosted.plugin().pendingEvents().count(), 0);
}

TEST(Events, TheStoredCopyKeepsEveryFieldAndMarksReservedOne) {
    RecordedPlugin hosted;
    // reserved1 goes in as 5 and comes back as 99 below. No block runs in between, so deltaFrames
    // is still 40.
    VstMidiEvent event{kVstMidiType, 32, 40, kVstMidiEventIsRealtime, 480, 12, {'\x91', 64, 99, 0}, -7, 33, 5, 6};
    sendOne(hosted, event);
    const VstMidiEvent stored = hosted.plugin().pendingEvents().entry(0);
    EXPECT_EQ(stored.type, kVstMidiType);
    EXPECT_EQ(stored.byteSize, 32);
    EXPECT_EQ(stored.deltaFrames, 40);
    EXPECT_EQ(stored.flags, kVstMidiEventIsRealtime);
    EXPECT_EQ(stored.noteLength, 480);
    EXPECT_EQ(stored.noteOffset, 12);
    EXPECT_EQ(stored.midiData[0], '\x91');
    EXPECT_EQ(stored.midiData[1], 64);
    EXPECT_EQ(stored.midiData[2], 99);
    EXPECT_EQ(stored.midiData[3], 0);
    EXPECT_EQ(stored.detune, -7);
    EXPECT_EQ(stored.noteOffVelocity, 33);
    EXPECT_EQ(stored.reserved1, 99);
    EXPECT_EQ(stored.reserved2, 6);
}

TEST(Events, A251stEventIsDroppedAndTheCallStillAnswersOne) {
    RecordedPlugin hosted;
    EventList list;
    // Notes start over at index 128, so entry 130 holds note 2. Checking each entry against its
    // index shows that entries fill in list order and that the event dropped is the last one,
    // index 250 with note 122.
    for (int index = 0; index < 251; ++index) list.add(noteOn(1000, static_cast<char>(index % 128)));
    EXPECT_EQ(send(hosted, list), 1);
    const PendingEvents& pending = hosted.plugin().pendingEvents();
    EXPECT_EQ(pending.count(), 250);
    for (int index = 0; index < 250; ++index)
        ASSERT_EQ(pending.entry(index).midiData[1], static_cast<char>(index % 128)) << index;
    // A later event finds no room either.
    EventList more;
    more.add(noteOn(0));
    EXPECT_EQ(send(hosted, more), 1);
    EXPECT_EQ(pending.count(), 250);
}

TEST(Events, AFreedEntryIsReusedLowestFirst) {
    RecordedPlugin hosted;
    StereoBuffers buffers(8);
    EventList list;
    // The list fills entries 0 to 3. The block of 8 frames frees entries 1 and 3, the next event
    // takes entry 1, and the count goes from 4 to 2 to 3.
    for (const VstInt32 delta : {100, 2, 100, 3}) list.add(noteOn(delta));
    send(hosted, list);
    processReplacing(hosted, buffers, 8);
    sendOne(hosted, noteOn(50, 77));
    const PendingEvents& pending = hosted.plugin().pendingEvents();
    EXPECT_EQ(pending.entry(1).midiData[1], 77);
    EXPECT_EQ(pending.entry(3).deltaFrames, -99);
    EXPECT_EQ(pending.count(), 3);
}

TEST(Events, SystemExclusiveAndOtherEventsAreIgnored) {
    RecordedPlugin hosted;
    EventList list;
    list.addSysex(0);
    list.addSysex(5);
    VstMidiEvent other = noteOn(3);
    // Apart from its type this is a note-on that would be stored, so the type alone decides.
    other.type = 2;
    list.add(other);
    EXPECT_EQ(send(hosted, list), 1);
    EXPECT_EQ(hosted.plugin().pendingEvents().count(), 0);
    EXPECT_EQ(hosted.plugin().pendingEvents().entry(0).deltaFrames, -99);
}

TEST(Events, AnEmptyListAnswersOne) {
    RecordedPlugin hosted;
    EventList list;
    EXPECT_EQ(send(hosted, list), 1);
    EXPECT_EQ(hosted.plugin().pendingEvents().count(), 0);
}

TEST(Events, ANegativeOffsetHoldsItsEntryForGood) {
    RecordedPlugin hosted;
    StereoBuffers buffers(1024);
    sendOne(hosted, noteOn(-5));
    // Twenty blocks run 20480 frames and the offset stays at -5, so it isn't counted down and the
    // entry stays taken.
    for (int block = 0; block < 20; ++block) EXPECT_EQ(timeRequestsDuring(hosted, buffers, 1024), std::vector<int>{0});
    EXPECT_EQ(hosted.plugin().pendingEvents().count(), 1);
    EXPECT_EQ(hosted.plugin().pendingEvents().entry(0).deltaFrames, -5);
    // The next event takes the next entry.
    sendOne(hosted, noteOn(0, 1));
    EXPECT_EQ(hosted.plugin().pendingEvents().entry(1).midiData[1], 1);
}

// An event stored with the free mark counts as pending but its entry reads as free.
TEST(Events, AnOffsetOfTheFreeMarkCountsButLeavesTheEntryFree) {
    RecordedPlugin hosted;
    StereoBuffers buffers(8);
    sendOne(hosted, noteOn(-99, 1));
    EXPECT_EQ(hosted.plugin().pendingEvents().count(), 1);
    sendOne(hosted, noteOn(2, 2));
    EXPECT_EQ(hosted.plugin().pendingEvents().entry(0).midiData[1], 2);
    EXPECT_EQ(timeRequestsDuring(hosted, buffers, 8), (std::vector<int>{0, 1}));
    EXPECT_EQ(hosted.plugin().pendingEvents().count(), 1);
}

TEST(Events, ANullEventPointerIsSkipped) {
    RecordedPlugin hosted;
    EventList list;
    list.add(noteOn(3));
    list.add(noteOn(4));
    VstEvents* events = list.events();
    // The pointers lie in the list's own storage, so one can be changed before sending. send()
    // would call events() again and put the pointer back, hence the direct dispatch. numEvents
    // stays at 2.
    events->events[0] = nullptr;
    EXPECT_EQ(hosted.dispatch(effProcessEvents, 0, 0, events), 1);
    EXPECT_EQ(hosted.plugin().pendingEvents().count(), 1);
    EXPECT_EQ(hosted.plugin().pendingEvents().entry(0).deltaFrames, 4);
}

TEST(MainsChanged, ResumeAsksForMidiEveryTime) {
    RecordedPlugin hosted;
    hosted.host.calls.clear();
    for (int time = 0; time < 3; ++time) EXPECT_EQ(hosted.dispatch(effMainsChanged, 0, 1), 0);
    ASSERT_EQ(hosted.host.calls.size(), 3u);
    for (const HostCall& call : hosted.host.calls) {
        EXPECT_EQ(call.effect, hosted.effect);
        EXPECT_EQ(call.opcode, audioMasterWantMidi);
        EXPECT_EQ(call.value, 1);
    }
}

TEST(MainsChanged, SuspendSendsNothingAndKeepsPendingEvents) {
    RecordedPlugin hosted;
    StereoBuffers buffers(8);
    sendOne(hosted, noteOn(3));
    hosted.host.calls.clear();
    EXPECT_EQ(hosted.dispatch(effMainsChanged, 0, 0), 0);
    EXPECT_TRUE(hosted.host.calls.empty());
    EXPECT_EQ(hosted.plugin().pendingEvents().count(), 1);
    // The MIDI request from this resume doesn't disturb the check below, since timeRequestsDuring
    // clears the recorded calls first. Offset 3 still falls due after two copied frames, so
    // neither suspend nor resume counts it down.
    hosted.dispatch(effMainsChanged, 0, 1);
    EXPECT_EQ(timeRequestsDuring(hosted, buffers, 8), (std::vector<int>{0, 2}));
}

struct EditCase {
    VstIntPtr hostAnswer;
    bool expected;
};

class EditNotifications : public testing::TestWithParam<EditCase> {};

TEST_P(EditNotifications, TellTheHostAndReturnItsAnswer) {
    RecordedPlugin hosted;
    hosted.host.answers[audioMasterBeginEdit] = GetParam().hostAnswer;
    hosted.host.answers[audioMasterEndEdit] = GetParam().hostAnswer;
    hosted.host.calls.clear();
    EXPECT_EQ(hosted.plugin().beginEdit(9999), GetParam().expected);
    EXPECT_EQ(hosted.plugin().endEdit(9999), GetParam().expected);
    ASSERT_EQ(hosted.host.calls.size(), 2u);
    EXPECT_EQ(hosted.host.calls[0].opcode, audioMasterBeginEdit);
    EXPECT_EQ(hosted.host.calls[1].opcode, audioMasterEndEdit);
    for (const HostCall& call : hosted.host.calls) {
        EXPECT_EQ(call.effect, hosted.effect);
        EXPECT_EQ(call.index, 9999);
        EXPECT_EQ(call.value, 0);
        EXPECT_EQ(call.ptr, nullptr);
        EXPECT_EQ(call.opt, 0.0f);
    }
}

// The answer -1 gives true: what matters is being non-zero, not being positive or exactly 1.
INSTANTIATE_TEST_SUITE_P(Edit, EditNotifications,
                         testing::Values(EditCase{1, true}, EditCase{0, false}, EditCase{-1, true}));

}  // namespace
}  // namespace murik::test
