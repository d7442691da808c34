// What a host learns from a fresh instance: the entry, the AEffect and the identity requests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "recorded_plugin.h"
#include "plugin/entry.h"

namespace murik::test {
namespace {

// The buffer is filled with 'x' first, so the returned string equals the expected one only if the
// plug-in wrote its own terminator directly after the text. The dispatcher's result goes out
// through answer, which lets a test check both from one request.
std::string textAnswer(RecordedPlugin& hosted, VstInt32 opcode, VstIntPtr* answer) {
    char text[256];
    std::memset(text, 'x', sizeof text);
    *answer = hosted.dispatch(opcode, 0, 0, text);
    return text;
}

// The host and platform are set up by hand here because the version answer has to be changed to 0
// before the entry runs. The single recorded call shows that the entry gives up right after the
// version query, without a display update.
TEST(Entry, AnswersNullWhenTheHostVersionIsZero) {
    platform::ScriptedPlatform scripted;
    platform::ScopedOverride use(scripted);
    RecordingHost host;
    host.answers[audioMasterVersion] = 0;
    EXPECT_EQ(VSTPluginMain(RecordingHost::callback()), nullptr);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].opcode, audioMasterVersion);
}

// The callback has to be tested for null before the version query, which would otherwise call
// through it.
TEST(Entry, AnswersNullWithoutAHostCallback) { EXPECT_EQ(VSTPluginMain(nullptr), nullptr); }

// The order matters: the version query carries a null effect because it is sent before there is an
// instance to name, while the display update already carries the finished AEffect.
TEST(Entry, SendsTheVersionQueryThenOneDisplayUpdateAndNothingElse) {
    RecordedPlugin hosted;
    // The update's effect is compared with this pointer further down, so a null here would make
    // that check meaningless.
    ASSERT_NE(hosted.effect, nullptr);
    ASSERT_EQ(hosted.host.calls.size(), 2u);
    const HostCall& version = hosted.host.calls[0];
    EXPECT_EQ(version.effect, nullptr);
    EXPECT_EQ(version.opcode, audioMasterVersion);
    EXPECT_EQ(version.index, 0);
    EXPECT_EQ(version.value, 0);
    EXPECT_EQ(version.ptr, nullptr);
    EXPECT_EQ(version.opt, 0.0f);
    const HostCall& update = hosted.host.calls[1];
    EXPECT_EQ(update.effect, hosted.effect);
    EXPECT_EQ(update.opcode, audioMasterUpdateDisplay);
    EXPECT_EQ(update.index, 0);
    EXPECT_EQ(update.value, 0);
    EXPECT_EQ(update.ptr, nullptr);
}

// Both instances are alive at the same time, so different addresses really mean separate objects
// and not one address used again.
TEST(Entry, EachCallMakesItsOwnInstance) {
    RecordedPlugin first;
    RecordedPlugin second;
    EXPECT_NE(first.effect, second.effect);
    EXPECT_NE(first.effect->object, second.effect->object);
}

// These values are the contract with the host. Hosts recognise a VST 2 plug-in by its uniqueID, so
// a changed ID makes saved sessions lose it, and numParams has to agree with the 1024 indices that
// the parameter tests read and write.
TEST(Declaration, AEffectFieldsAreTheDeclaredValues) {
    RecordedPlugin hosted;
    const AEffect& effect = *hosted.effect;
    EXPECT_EQ(effect.magic, 0x56737450);  // 'VstP'
    EXPECT_EQ(effect.flags, kPluginHasEditor ? 0x111 : 0x110);  // editor where there is a window, can replace, synth
    EXPECT_EQ(effect.numPrograms, 1);
    EXPECT_EQ(effect.numParams, 1024);
    EXPECT_EQ(effect.numInputs, 2);
    EXPECT_EQ(effect.numOutputs, 2);
    EXPECT_EQ(effect.uniqueID, 0x4D755256);  // 'MuRV', M in the most significant byte
    EXPECT_EQ(effect.version, 1);
    EXPECT_EQ(effect.initialDelay, 0);
    EXPECT_NE(effect.dispatcher, nullptr);
    EXPECT_NE(effect.process, nullptr);
    EXPECT_NE(effect.processReplacing, nullptr);
    EXPECT_NE(effect.processDoubleReplacing, nullptr);
    EXPECT_NE(effect.setParameter, nullptr);
    EXPECT_NE(effect.getParameter, nullptr);
    EXPECT_NE(effect.object, nullptr);
}

// The index is part of the case because some requests carry one; the cases below that have no use
// for it pass 0.
struct NumberCase {
    const char* name;
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr expected;
};

class NumberAnswers : public testing::TestWithParam<NumberCase> {};

// Each case gets a fresh instance, so a request such as effOpen cannot influence the answer to
// another.
TEST_P(NumberAnswers, AreTheDeclaredOnes) {
    RecordedPlugin hosted;
    EXPECT_EQ(hosted.dispatch(GetParam().opcode, GetParam().index), GetParam().expected);
}

// Besides the identity numbers, the table fixes two rules. effCanBeAutomated answers 1 without
// checking the index, so 5000 passes although there are 1024 parameters. Opcodes that the plug-in
// does not handle, whether inside the range (9, 16), past the end (80), negative or huge, answer
// 0, so the dispatcher must cope with any 32-bit opcode.
INSTANTIATE_TEST_SUITE_P(
    Dispatcher, NumberAnswers,
    testing::Values(NumberCase{"VendorVersion", effGetVendorVersion, 0, 67074},
                    NumberCase{"VstVersion", effGetVstVersion, 0, 2400},
                    NumberCase{"PlugCategorySynth", effGetPlugCategory, 0, 2},
                    NumberCase{"Program", effGetProgram, 0, 0},
                    NumberCase{"CanBeAutomatedFirst", effCanBeAutomated, 0, 1},
                    NumberCase{"CanBeAutomatedLast", effCanBeAutomated, 1023, 1},
                    NumberCase{"CanBeAutomatedAnyIndex", effCanBeAutomated, 5000, 1},
                    NumberCase{"CurrentMidiProgram", effGetCurrentMidiProgram, 0, -1},
                    NumberCase{"Identify", effIdentify, 0, 0x4E764566},
                    NumberCase{"TailSize", effGetTailSize, 0, 0},
                    NumberCase{"Open", effOpen, 0, 0},
                    NumberCase{"InputProperties", effGetInputProperties, 0, 0},
                    NumberCase{"ChunkGet", effGetChunk, 0, 0},
                    NumberCase{"ChunkSet", effSetChunk, 0, 0},
                    NumberCase{"StartProcess", effStartProcess, 0, 0},
                    NumberCase{"ProcessPrecision", effSetProcessPrecision, 0, 0},
                    NumberCase{"UnusedNine", 9, 0, 0},
                    NumberCase{"UnusedSixteen", 16, 0, 0},
                    NumberCase{"BeyondTheLast", 80, 0, 0},
                    NumberCase{"Negative", -1, 0, 0},
                    NumberCase{"Huge", 0x7FFFFFFF, 0, 0}),
    [](const testing::TestParamInfo<NumberCase>& param) { return std::string(param.param.name); });

struct TextCase {
    VstInt32 opcode;
    const char* expected;
};

class TextAnswers : public testing::TestWithParam<TextCase> {};

// The text and the result are checked separately: writing the right string is not enough, the
// request must also answer 1.
TEST_P(TextAnswers, AreTheDeclaredStrings) {
    RecordedPlugin hosted;
    VstIntPtr answer = 0;
    EXPECT_EQ(textAnswer(hosted, GetParam().opcode, &answer), GetParam().expected);
    EXPECT_EQ(answer, 1);
}

// The effect name and the product string are the same text, so a rename has to change both, and
// the pin labels below as well.
INSTANTIATE_TEST_SUITE_P(Dispatcher, TextAnswers,
                         testing::Values(TextCase{effGetEffectName, "Murik_RE_VST_Converter"},
                                         TextCase{effGetVendorString, "Tolvane"},
                                         TextCase{effGetProductString, "Murik_RE_VST_Converter"}));

struct CanDoCase {
    const char* question;
    VstIntPtr expected;
};

class CanDo : public testing::TestWithParam<CanDoCase> {};

// The question is copied into a std::string because dispatch takes a pointer to writable memory,
// which a string literal does not give.
TEST_P(CanDo, AnswersOnlyTheThreeCapabilitiesExactly) {
    RecordedPlugin hosted;
    std::string question = GetParam().question;
    EXPECT_EQ(hosted.dispatch(effCanDo, 0, 0, question.data()), GetParam().expected);
}

// Matching is exact over the whole string and case-sensitive: a capital first letter, a trailing
// blank or the bare prefix "receiveVst" all answer 0. Unknown questions also answer 0, not a
// negative number.
INSTANTIATE_TEST_SUITE_P(Dispatcher, CanDo,
                         testing::Values(CanDoCase{"receiveVstEvents", 1}, CanDoCase{"receiveVstMidiEvent", 1},
                                         CanDoCase{"receiveVstTimeInfo", 1}, CanDoCase{"", 0},
                                         CanDoCase{"sendVstEvents", 0}, CanDoCase{"bypass", 0},
                                         CanDoCase{"ReceiveVstEvents", 0}, CanDoCase{"receivevstmidievent", 0},
                                         CanDoCase{"receiveVstTimeInfo ", 0}, CanDoCase{"receiveVst", 0}));

// Filling the structure with 0xAB gives each byte a known value that is not zero, so a later
// comparison shows a field that was cleared as well as one that was set.
VstPinProperties scribbled() {
    VstPinProperties pin;
    std::memset(&pin, 0xAB, sizeof pin);
    return pin;
}

// Pin indices count from 0 but the labels count from 1, so index 0 is labelled with a final 1. The
// flags value 3 is the two bits 1 and 2 together, active and stereo.
TEST(OutputPins, BothPinsAreActiveStereoWithNumberedLabels) {
    RecordedPlugin hosted;
    const char* labels[] = {"Murik_RE_VST_Converter 1", "Murik_RE_VST_Converter 2"};
    for (VstInt32 index = 0; index < 2; ++index) {
        VstPinProperties pin = scribbled();
        // The copy is taken before the request so that fields the plug-in must leave alone can be
        // compared afterwards.
        const VstPinProperties before = pin;
        EXPECT_EQ(hosted.dispatch(effGetOutputProperties, index, 0, &pin), 1);
        EXPECT_STREQ(pin.label, labels[index]);
        EXPECT_EQ(pin.flags, 3);
        // The other fields stay as the host passed them.
        EXPECT_EQ(pin.arrangementType, before.arrangementType);
        EXPECT_EQ(std::memcmp(pin.shortLabel, before.shortLabel, sizeof pin.shortLabel), 0);
        EXPECT_EQ(std::memcmp(pin.future, before.future, sizeof pin.future), 0);
    }
}

// Index 2 is the first one past the two outputs. The negative and the largest index show that the
// range is checked at both ends, and the comparison covers the whole structure, label and flags
// included.
TEST(OutputPins, OtherPinsAnswerFalseAndLeaveTheStructure) {
    RecordedPlugin hosted;
    for (const VstInt32 index : {2, 3, -1, 0x7FFFFFFF}) {
        VstPinProperties pin = scribbled();
        const VstPinProperties before = pin;
        EXPECT_EQ(hosted.dispatch(effGetOutputProperties, index, 0, &pin), 0) << index;
        EXPECT_EQ(std::memcmp(&pin, &before, sizeof pin), 0) << index;
    }
}

// The AEffect declares two inputs, yet a request for their properties answers 0 and writes
// nothing, even for index 0 with a valid structure.
TEST(OutputPins, InputPinsAreNotDescribed) {
    RecordedPlugin hosted;
    VstPinProperties pin = scribbled();
    const VstPinProperties before = pin;
    EXPECT_EQ(hosted.dispatch(effGetInputProperties, 0, 0, &pin), 0);
    EXPECT_EQ(std::memcmp(&pin, &before, sizeof pin), 0);
}

// The list mixes requests that would write through the pointer with ones that would read from it,
// such as effCanDo and effProcessEvents; each has to test for null before using it.
TEST(Dispatcher, RequestsWithANullBufferAnswerZero) {
    RecordedPlugin hosted;
    for (const VstInt32 opcode :
         {effGetEffectName, effGetVendorString, effGetProductString, effCanDo, effGetOutputProperties,
          effGetProgramNameIndexed, effProcessEvents, effGetProgramName, effGetParamName, effGetParamLabel,
          effGetParamDisplay, effSetProgramName, effEditGetRect})
        EXPECT_EQ(hosted.dispatch(opcode), 0) << opcode;
}

// The two values travel in different arguments: the sample rate in the float, the block size in
// the integer value. Both requests answer 0 even though they take effect, so the getters are the
// proof.
TEST(Dispatcher, SampleRateAndBlockSizeStartAtTheirDefaultsAndAreStored) {
    RecordedPlugin hosted;
    EXPECT_EQ(hosted.plugin().getSampleRate(), 44100.0f);
    EXPECT_EQ(hosted.plugin().getBlockSize(), 1024);
    EXPECT_EQ(hosted.dispatch(effSetSampleRate, 0, 0, nullptr, 48000.0f), 0);
    EXPECT_EQ(hosted.dispatch(effSetBlockSize, 0, 256), 0);
    EXPECT_EQ(hosted.plugin().getSampleRate(), 48000.0f);
    EXPECT_EQ(hosted.plugin().getBlockSize(), 256);
}

// The count is taken after creation because the entry has already made its own two host calls by
// then.
TEST(Dispatcher, CloseAnswersOneAndSendsNothing) {
    RecordedPlugin hosted;
    const std::size_t before = hosted.host.calls.size();
    EXPECT_EQ(hosted.close(), 1);
    EXPECT_EQ(hosted.host.calls.size(), before);
}

TEST(Dispatcher, OpenSendsNothing) {
    RecordedPlugin hosted;
    const std::size_t before = hosted.host.calls.size();
    hosted.dispatch(effOpen);
    EXPECT_EQ(hosted.host.calls.size(), before);
}

// The inputs are nonzero in all four frames, so a copy into the zeroed outputs would show up at
// once.
TEST(Dispatcher, DoubleReplacingLeavesTheOutputs) {
    RecordedPlugin hosted;
    double in0[4] = {1, 2, 3, 4};
    double in1[4] = {5, 6, 7, 8};
    double out0[4] = {};
    double out1[4] = {};
    double* inputs[] = {in0, in1};
    double* outputs[] = {out0, out1};
    hosted.effect->processDoubleReplacing(hosted.effect, inputs, outputs, 4);
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(out0[frame], 0.0);
        EXPECT_EQ(out1[frame], 0.0);
    }
}

}  // namespace
}  // namespace murik::test
