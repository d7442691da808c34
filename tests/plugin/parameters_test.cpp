// The host's 1024 parameters, the single program and its name.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "recorded_plugin.h"

namespace murik::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

float get(RecordedPlugin& hosted, VstInt32 index) { return hosted.effect->getParameter(hosted.effect, index); }

void set(RecordedPlugin& hosted, VstInt32 index, float value) { hosted.effect->setParameter(hosted.effect, index, value); }

// The 'x' fill means an empty name is seen as empty only if the plug-in writes a terminator.
std::string programName(RecordedPlugin& hosted) {
    char name[64];
    std::memset(name, 'x', sizeof name);
    hosted.dispatch(effGetProgramName, 0, 0, name);
    return name;
}

// The name is taken by value to give the dispatcher a writable buffer of its own.
void setProgramName(RecordedPlugin& hosted, std::string name) { hosted.dispatch(effSetProgramName, 0, 0, name.data()); }

struct ClampCase {
    float value;
    float stored;
};

class Clamping : public testing::TestWithParam<ClampCase> {};

// A parameter is held twice, in the live values and in the program record. Reading before and
// after the program is selected shows that the clamped value, not the raw one, reached both.
TEST_P(Clamping, StoresTheClampedValueInParametersAndProgram) {
    RecordedPlugin hosted;
    set(hosted, 5, GetParam().value);
    EXPECT_EQ(get(hosted, 5), GetParam().stored);
    // Selecting the program reloads the parameters from the program record.
    hosted.dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(get(hosted, 5), GetParam().stored);
}

// NaN of either sign becomes 0. It fails all ordered comparisons, so a clamp rewritten with its
// tests in another order could let it through. 1.0000001f is the next float above 1 and has to
// come down to 1.0f, while 1e-30f shows that tiny values are not rounded to zero.
INSTANTIATE_TEST_SUITE_P(Parameters, Clamping,
                         testing::Values(ClampCase{1.5f, 1.0f}, ClampCase{-0.1f, 0.0f}, ClampCase{kNaN, 0.0f},
                                         ClampCase{-kNaN, 0.0f}, ClampCase{kInfinity, 1.0f},
                                         ClampCase{-kInfinity, 0.0f}, ClampCase{0.25f, 0.25f},
                                         ClampCase{1.0f, 1.0f}, ClampCase{0.0f, 0.0f},
                                         ClampCase{1.0000001f, 1.0f}, ClampCase{1e-30f, 1e-30f}));

// All values are written before the first is read, so two indices sharing storage would show.
// Multiples of 1/1024 are exact in a float and stay below 1, so neither rounding nor clamping
// disturbs the equality.
TEST(Parameters, EveryIndexHoldsItsOwnValue) {
    RecordedPlugin hosted;
    for (VstInt32 index = 0; index < 1024; ++index) set(hosted, index, static_cast<float>(index) / 1024.0f);
    for (VstInt32 index = 0; index < 1024; ++index)
        ASSERT_EQ(get(hosted, index), static_cast<float>(index) / 1024.0f) << index;
}

TEST(Parameters, StartAtZero) {
    RecordedPlugin hosted;
    for (VstInt32 index = 0; index < 1024; ++index) ASSERT_EQ(get(hosted, index), 0.0f) << index;
}

// The 0.5 background differs from both the 0.75 written and the 0 expected, so an index that
// wrapped, such as 1025 onto 1, would be noticed in the reads or in the final sweep.
TEST(Parameters, OutOfRangeIndicesChangeNothingAndReadZero) {
    RecordedPlugin hosted;
    for (VstInt32 index = 0; index < 1024; ++index) set(hosted, index, 0.5f);
    const std::size_t callsBefore = hosted.host.calls.size();
    for (const VstInt32 index : {1024, -1, 1025, std::numeric_limits<VstInt32>::min(),
                                 std::numeric_limits<VstInt32>::max()}) {
        set(hosted, index, 0.75f);
        EXPECT_EQ(get(hosted, index), 0.0f) << index;
    }
    // Reloading from the program record brings out a stray write that went there and not into the
    // live parameters.
    hosted.dispatch(effSetProgram, 0, 0);
    for (VstInt32 index = 0; index < 1024; ++index) ASSERT_EQ(get(hosted, index), 0.5f) << index;
    EXPECT_EQ(hosted.host.calls.size(), callsBefore + 1);  // the display update of the program selection
}

TEST(Program, SelectingZeroKeepsTheValuesAndUpdatesTheDisplayOnce) {
    RecordedPlugin hosted;
    set(hosted, 0, 0.1f);
    set(hosted, 512, 0.2f);
    set(hosted, 1023, 0.3f);
    // Creation has already made host calls, so they are cleared to let the counts below start from
    // nothing.
    hosted.host.calls.clear();
    EXPECT_EQ(hosted.dispatch(effSetProgram, 0, 0), 0);
    EXPECT_EQ(get(hosted, 0), 0.1f);
    EXPECT_EQ(get(hosted, 512), 0.2f);
    EXPECT_EQ(get(hosted, 1023), 0.3f);
    ASSERT_EQ(hosted.host.calls.size(), 1u);
    const HostCall& update = hosted.host.calls[0];
    EXPECT_EQ(update.effect, hosted.effect);
    EXPECT_EQ(update.opcode, audioMasterUpdateDisplay);
    EXPECT_EQ(update.index, 0);
    EXPECT_EQ(update.value, 0);
    EXPECT_EQ(update.ptr, nullptr);
    EXPECT_EQ(update.opt, 0.0f);
    EXPECT_EQ(hosted.dispatch(effGetProgram), 0);
}

// The two values built from 1 << 32 have all their low 32 bits clear. Cut to 32 bits they would
// pass for program 0, so the number must be compared in full width.
TEST(Program, OtherProgramNumbersAreIgnoredSilently) {
    RecordedPlugin hosted;
    set(hosted, 7, 0.4f);
    hosted.host.calls.clear();
    for (const VstIntPtr program : {VstIntPtr{1}, VstIntPtr{2}, VstIntPtr{-1}, VstIntPtr{1} << 32,
                                    -(VstIntPtr{1} << 32)}) {
        EXPECT_EQ(hosted.dispatch(effSetProgram, 0, program), 0);
        EXPECT_EQ(hosted.dispatch(effGetProgram), 0);
    }
    // This is the check that tells an ignored request from an accepted one, since selecting
    // program 0 would leave the value and the answers the same but send a display update.
    EXPECT_TRUE(hosted.host.calls.empty());
    EXPECT_EQ(get(hosted, 7), 0.4f);
}

TEST(ProgramName, StartsEmpty) {
    RecordedPlugin hosted;
    EXPECT_EQ(programName(hosted), "");
}

struct NameCase {
    const char* name;
    std::string given;
    std::string stored;
};

class NameCleaning : public testing::TestWithParam<NameCase> {};

// A first name is set so that a rejected name, which leaves "Before" standing, can be told from
// one stored as empty.
TEST_P(NameCleaning, StoresTheCleanedNameOrKeepsTheOldOne) {
    RecordedPlugin hosted;
    setProgramName(hosted, "Before");
    setProgramName(hosted, GetParam().given);
    EXPECT_EQ(programName(hosted), GetParam().stored);
}

// Copying ends at the first character outside 0x20 to 0x7F or after 24 characters, and if nothing
// was copied the old name stays. So "abcde\tfghij" gives "abcde", while a leading control
// character changes nothing. Literals such as "abc\x80" "def" are split because the hex escape
// would otherwise take in the letters after it.
INSTANTIATE_TEST_SUITE_P(
    ProgramName, NameCleaning,
    testing::Values(NameCase{"Plain", "Lead", "Lead"},
                    NameCase{"ThirtyCharacters", "abcdefghijklmnopqrstuvwxyz0123", "abcdefghijklmnopqrstuvwx"},
                    NameCase{"ExactlyTwentyFour", "abcdefghijklmnopqrstuvwx", "abcdefghijklmnopqrstuvwx"},
                    NameCase{"ControlFirst", "\x01Lead", "Before"}, NameCase{"Empty", "", "Before"},
                    NameCase{"TabAfterFive", "abcde\tfghij", "abcde"},
                    NameCase{"HighByteEndsIt", "abc\x80" "def", "abc"},
                    NameCase{"HighByteFirst", "\xE9t\xE9", "Before"},
                    NameCase{"BlanksKept", " a b ", " a b "}, NameCase{"DeleteIsInRange", "a\x7F" "b", "a\x7F" "b"},
                    NameCase{"NewlineEndsIt", "one\ntwo", "one"}),
    [](const testing::TestParamInfo<NameCase>& param) { return std::string(param.param.name); });

TEST(ProgramName, IndexedAnswersOnlyProgramZero) {
    RecordedPlugin hosted;
    setProgramName(hosted, "Pad");
    char text[64];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(hosted.dispatch(effGetProgramNameIndexed, 0, 7, text), 1);  // the category is not looked at
    EXPECT_STREQ(text, "Pad");
    for (const VstInt32 index : {1, -1, 1024}) {
        // The refill is needed on each turn to prove that a refused index writes nothing, not even
        // a terminator.
        std::memset(text, 'x', sizeof text);
        EXPECT_EQ(hosted.dispatch(effGetProgramNameIndexed, index, 0, text), 0) << index;
        EXPECT_EQ(text[0], 'x') << index;
    }
}

// The index is not checked, so 1024 and -1 get the same blank as valid ones. The 'x' left in the
// third byte shows that just the blank and its terminator are written.
TEST(ParameterTexts, AreOneBlankForEveryIndex) {
    RecordedPlugin hosted;
    for (const VstInt32 opcode : {effGetParamName, effGetParamLabel, effGetParamDisplay}) {
        for (const VstInt32 index : {0, 1, 1023, 1024, -1}) {
            char text[16];
            std::memset(text, 'x', sizeof text);
            EXPECT_EQ(hosted.dispatch(opcode, index, 0, text), 0);
            EXPECT_EQ(text[0], ' ') << opcode << " " << index;
            EXPECT_EQ(text[1], '\0') << opcode << " " << index;
            EXPECT_EQ(text[2], 'x') << opcode << " " << index;
        }
    }
}

}  // namespace
}  // namespace murik::test
