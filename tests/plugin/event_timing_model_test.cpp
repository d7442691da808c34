// The pending-event table against a plain frame-by-frame model of its rule, over random event
// sets and block lengths: every time request, its place in the block, the count and every
// entry must agree after every host call.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "recorded_plugin.h"

namespace murik::test {
namespace {

// The rule as written: every frame visits all entries while any event is pending.
class FrameByFrameTable {
public:
    // A slot is free when its deltaFrames is the marker, not when it is zero, since zero means due
    // now; hence the explicit fill.
    FrameByFrameTable() {
        for (VstMidiEvent& entry : entries_) entry.deltaFrames = kFree;
    }

    void receive(const VstMidiEvent& event) {
        if (event.type != kVstMidiType) return;
        VstMidiEvent* free = nullptr;
        for (VstMidiEvent& entry : entries_)
            if (entry.deltaFrames == kFree) {
                free = &entry;
                break;
            }
        // The count is checked as well as the slots because the two can differ: an event that
        // arrives with deltaFrames -99 raises the count, yet its slot still looks free and is
        // filled again by the next event.
        if (free == nullptr || count_ == 250) return;
        ++count_;
        *free = event;
        // The stored copy is stamped, not the caller's event, and the bytewise comparison expects
        // the same stamp in the plug-in's table.
        free->reserved1 = 99;
    }

    // Frames copied at each time request of the block.
    std::vector<int> process(int frames) {
        // One request is made before any frame is copied, so even a block of zero or negative
        // length returns {0}.
        std::vector<int> requests{0};
        for (int frame = 0; frame < frames; ++frame) {
            if (count_ <= 0) continue;
            for (VstMidiEvent& entry : entries_) {
                // The decrement comes before the test, so deltas 0 and 1 both fall due at frame 0
                // and delta 5 at frame 4. What is left carries over: delta 160 after a block of
                // 128 is 32, due at frame 31 of the next.
                if (entry.deltaFrames > 0) --entry.deltaFrames;
                // Negative deltas are neither counted down nor equal to zero, so such an event
                // stays in its slot and keeps the count above zero.
                if (entry.deltaFrames != 0) continue;
                if (--count_ < 0) {
                    count_ = 0;
                    break;
                }
                requests.push_back(frame);
                entry.deltaFrames = kFree;
            }
        }
        return requests;
    }

    int count() const { return count_; }
    const VstMidiEvent& entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }

private:
    static constexpr VstInt32 kFree = -99;
    // The zero initialisation matters, because entries that were not used yet are compared byte
    // for byte too.
    std::array<VstMidiEvent, 250> entries_{};
    int count_ = 0;
};

class RandomHost {
public:
    explicit RandomHost(unsigned seed) : random_(seed) {}

    // The upper end is excluded, so limit must be at least 1.
    int below(int limit) { return std::uniform_int_distribution<int>(0, limit - 1)(random_); }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // The shares favour deltas near the block length, with extra weight on 0 and 1, which share a
    // frame. Negative values, the free marker -99 and the largest integer are mixed in as edge
    // cases.
    VstInt32 deltaFrames() {
        const int kind = below(20);
        if (kind < 11) return between(0, 160);
        if (kind < 13) return between(0, 1);
        if (kind < 15) return between(-10, -1);
        if (kind < 16) return -99;
        if (kind < 19) return between(161, 5000);
        return std::numeric_limits<VstInt32>::max();
    }

    // One time in twenty the list is long, up to 300 events, which overflows the 250 slots;
    // otherwise it holds 0 to 8.
    int eventCount() { return below(20) == 0 ? between(100, 300) : below(9); }

    // No length exceeds 1024, the size of the buffers the test allocates.
    int blockLength() {
        const int kind = below(20);
        if (kind < 16) return between(1, 128);
        if (kind < 18) return 0;
        if (kind < 19) return between(-8, -1);
        return between(129, 1024);
    }

private:
    std::mt19937 random_;
};

// Comparing all bytes also covers what a fired event leaves behind, since firing resets nothing
// but deltaFrames.
bool sameEvent(const VstMidiEvent& a, const VstMidiEvent& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void expectSameTable(const RecordedPlugin& hosted, const FrameByFrameTable& model) {
    const PendingEvents& pending = hosted.plugin().pendingEvents();
    ASSERT_EQ(pending.count(), model.count());
    for (int index = 0; index < PendingEvents::kCapacity; ++index)
        ASSERT_TRUE(sameEvent(pending.entry(index), model.entry(index)))
            << "entry " << index << ": deltaFrames " << pending.entry(index).deltaFrames << ", model "
            << model.entry(index).deltaFrames;
}

void sendRandomEvents(RecordedPlugin& hosted, FrameByFrameTable& model, RandomHost& random) {
    EventList list;
    const int events = random.eventCount();
    for (int index = 0; index < events; ++index) {
        if (random.below(10) == 0) {
            // The model is not told about the sysex event, so the tables agree only if the plug-in
            // stores none either.
            list.addSysex(random.deltaFrames());
            continue;
        }
        VstMidiEvent event = noteOn(random.deltaFrames(), static_cast<char>(random.below(128)));
        event.noteLength = random.below(1000);
        event.reserved2 = static_cast<char>(random.below(128));
        list.add(event);
        model.receive(event);
    }
    ASSERT_EQ(send(hosted, list), 1);
}

class EventTimingModel : public testing::TestWithParam<unsigned> {};

TEST_P(EventTimingModel, AgreesWithTheFrameByFrameRule) {
    RecordedPlugin hosted;
    FrameByFrameTable model;
    RandomHost random(GetParam());
    StereoBuffers buffers(1024);
    for (int step = 0; step < 400; ++step) {
        if (random.below(5) < 2) {
            sendRandomEvents(hosted, model, random);
        } else {
            const int frames = random.blockLength();
            ASSERT_EQ(timeRequestsDuring(hosted, buffers, frames), model.process(frames))
                << "step " << step << ", " << frames << " frames";
            ASSERT_EQ(buffers.framesCopied(), frames > 0 ? frames : 0);
        }
        expectSameTable(hosted, model);
        // An ASSERT inside a helper leaves only that helper, so the loop has to stop itself here.
        if (testing::Test::HasFatalFailure()) return;
    }
}

// The range excludes its end: seeds 1 to 40, each a repeatable test of its own.
INSTANTIATE_TEST_SUITE_P(Seeds, EventTimingModel, testing::Range(1u, 41u));

}  // namespace
}  // namespace murik::test
