/*
 * Calls the shared host through its raw callback, as a plug-in would, and reads back its counters.
 * That host is one object for the whole process, so the fixture clears the counts around each test
 * and takes its own effect out of the table. The effects are zeroed structures that the host only
 * compares by address.
 */
#include "strict_host.h"

#include <gtest/gtest.h>

namespace murik::test {
namespace {

VstIntPtr call(AEffect* effect, VstInt32 opcode, VstIntPtr value = 0) {
    return StrictHost::callback()(effect, opcode, 0, value, nullptr, 0.0f);
}

class StrictHostCalls : public testing::Test {
protected:
    StrictHostCalls() { host.forget(); }
    ~StrictHostCalls() override {
        // Does nothing if the test never made the effect live or has closed it already. Otherwise
        // the table would keep the address of a destroyed member, and a later effect at that
        // address would pass as live.
        host.closed(&live);
        host.forget();
    }

    void makeLive() {
        host.creating();
        host.created(&live);
    }

    StrictHost& host = StrictHost::instance();
    AEffect live{};
    AEffect unknown{};
};

TEST_F(StrictHostCalls, AnswersTheVersionAndTheTimeAndCountsEachOpcode) {
    makeLive();
    EXPECT_EQ(call(nullptr, audioMasterVersion), kVstVersion);
    EXPECT_NE(call(&live, audioMasterGetTime, kVstPpqPosValid | kVstTempoValid), 0);
    EXPECT_EQ(call(&live, audioMasterIdle), 0);
    EXPECT_EQ(call(&live, audioMasterIdle), 0);
    EXPECT_EQ(host.calls(audioMasterVersion), 1);
    EXPECT_EQ(host.calls(audioMasterIdle), 2);
    EXPECT_EQ(host.allCalls(), 4);
    EXPECT_EQ(host.oddCalls(), 0);
    EXPECT_EQ(host.firstOddOpcode(), -1);
}

struct OddCall {
    // Becomes the last part of the test's name, so it has to be unique and free of spaces, as
    // GoogleTest requires.
    const char* what;
    bool fromLive;  // else from an effect of no instance
    bool nullEffect;
    VstInt32 opcode;
    VstIntPtr value;
};

class StrictHostOddCalls : public StrictHostCalls, public testing::WithParamInterface<OddCall> {};

TEST_P(StrictHostOddCalls, AreCountedAndTheFirstIsNamed) {
    makeLive();
    const OddCall& c = GetParam();
    // An expected call goes first, so the total of 1 below also shows that this one was not taken
    // for odd.
    call(&live, audioMasterIdle);
    call(c.nullEffect ? nullptr : c.fromLive ? &live : &unknown, c.opcode, c.value);
    EXPECT_EQ(host.oddCalls(), 1);
    EXPECT_EQ(host.firstOddOpcode(), c.opcode);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, StrictHostOddCalls,
    testing::Values(OddCall{"NullEffect", false, true, audioMasterIdle, 0},
                    OddCall{"VersionFromAnEffect", true, false, audioMasterVersion, 0},
                    OddCall{"AnEffectOfNoInstance", false, false, audioMasterIdle, 0},
                    OddCall{"TimeWithAnotherFilter", true, false, audioMasterGetTime, kVstTempoValid},
                    OddCall{"MidiAskedForWithAnotherValue", true, false, audioMasterWantMidi, 2}),
    [](const testing::TestParamInfo<OddCall>& c) { return std::string(c.param.what); });

TEST_F(StrictHostCalls, TakesAnyEffectWhileAnInstanceIsMadeAndNoneOnceItIsClosed) {
    host.creating();
    // This effect is in no slot of the table; it is accepted only because the count of instances
    // being made is 1 here.
    call(&unknown, audioMasterUpdateDisplay);
    host.created(&live);
    EXPECT_EQ(host.oddCalls(), 0) << "a call from the instance being made";
    host.closed(&live);
    call(&live, audioMasterIdle);
    EXPECT_EQ(host.oddCalls(), 1) << "a call from a closed instance";
}

}  // namespace
}  // namespace murik::test
