// Parameters set from one thread, to every kind of float a host may send, while another thread
// processes audio and a third reads them back: every value read lies in 0..1, never NaN, and at
// the end each one is exactly the clamped value last set.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <thread>
#include <vector>

#include "guarded_audio.h"
#include "instance.h"
#include "junk_events.h"

namespace murik::robustness {
namespace {

using Limits = std::numeric_limits<float>;

constexpr int kParameters = 1024;

std::vector<float> hostileValues() {
    std::vector<float> values{Limits::quiet_NaN(), -Limits::quiet_NaN(), Limits::signaling_NaN(),
                              Limits::infinity(), -Limits::infinity(), Limits::denorm_min(), -Limits::denorm_min(),
                              Limits::min() / 2.0f, Limits::min(), Limits::max(), -Limits::max(), Limits::lowest(),
                              -0.0f, 0.0f, 1.0f, std::nextafter(1.0f, 2.0f), std::nextafter(1.0f, 0.0f), 1.5f,
                              -0.1f, 1e-30f, std::bit_cast<float>(std::uint32_t{0x7FC12345})};
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> spread(-0.5f, 1.5f);
    for (int i = 0; i < 43; ++i) values.push_back(spread(random));
    return values;
}

// What the plug-in stores for a host's value.
float clamped(float value) {
    if (value > 1.0f) return 1.0f;
    return value >= 0.0f ? value : 0.0f;
}

bool inRange(float value) { return value >= 0.0f && value <= 1.0f; }

// The value the setter gives index in one round: every index meets every kind over the rounds.
float valueFor(const std::vector<float>& values, int round, int index) {
    return values[static_cast<std::size_t>(round * 31 + index * 7) % values.size()];
}

TEST(RobustParameters, HostileValuesWhileAudioRunsReadBackInRangeAndExact) {
    Instance plugin;
    const std::vector<float> values = hostileValues();
    std::atomic<bool> start{false};
    std::atomic<bool> setterDone{false};
    std::atomic<int> blocks{0};
    std::atomic<int> badBlocks{0};
    std::atomic<int> badReads{0};
    int rounds = 0;

    std::thread audio([&] {
        GuardedStereo audioBuffers(256);
        EventList notes(std::vector<JunkEvent>{{"note", kVstMidiType, 24, 3}, {"held", kVstMidiType, 24, -1}});
        while (!start.load()) std::this_thread::yield();
        while (!setterDone.load() || blocks.load() < 50) {
            if (blocks.load() % 8 == 0) plugin.dispatch(effProcessEvents, 0, 0, notes.events());
            audioBuffers.markOutputs();
            plugin.processReplacing(audioBuffers.inputs, audioBuffers.outputs, 256);
            if (!audioBuffers.passedThrough(256)) badBlocks.fetch_add(1);
            blocks.fetch_add(1);
        }
    });
    std::thread reader([&] {
        while (!start.load()) std::this_thread::yield();
        while (!setterDone.load())
            for (int index = 0; index < kParameters; ++index)
                if (!inRange(plugin.getParameter(index))) badReads.fetch_add(1);
    });

    start.store(true);
    // at least 64 rounds, and on until the audio thread has been running alongside for a while
    for (; rounds < 64 || blocks.load() < 20; ++rounds)
        for (int index = 0; index < kParameters; ++index) plugin.setParameter(index, valueFor(values, rounds, index));
    setterDone.store(true);
    audio.join();
    reader.join();

    EXPECT_EQ(badBlocks.load(), 0) << "audio must pass through while parameters change";
    EXPECT_EQ(badReads.load(), 0) << "a concurrent read saw a value outside 0..1 or a NaN";
    const int last = rounds - 1;
    int wrong = 0;
    for (int index = 0; index < kParameters; ++index) {
        const float expected = clamped(valueFor(values, last, index));
        const float read = plugin.getParameter(index);
        if (std::bit_cast<std::uint32_t>(read) != std::bit_cast<std::uint32_t>(expected)) {
            if (++wrong <= 5) ADD_FAILURE() << "parameter " << index << " reads " << read << ", set " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
    // the program record took every value too: selecting the program loads the same ones
    plugin.dispatch(effSetProgram, 0, 0);
    for (int index = 0; index < kParameters; ++index)
        ASSERT_EQ(plugin.getParameter(index), clamped(valueFor(values, last, index))) << index;
}

TEST(RobustParameters, EveryHostileValueIsClampedAtEveryIndex) {
    Instance plugin;
    for (const float value : hostileValues()) {
        for (int index = 0; index < kParameters; ++index) plugin.setParameter(index, value);
        for (int index = 0; index < kParameters; ++index) {
            const float read = plugin.getParameter(index);
            ASSERT_TRUE(inRange(read)) << "index " << index << " set to " << value << " reads " << read;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(clamped(value)))
                << "index " << index << " set to " << value;
        }
    }
}

}  // namespace
}  // namespace murik::robustness
