// Every dispatcher opcode from 0 to 80, with a null pointer and with a large zeroed buffer, and
// with ordinary and odd index, value and float arguments: no crash, the documented answer
// wherever one is fixed, nothing written past the largest structure a host passes, and
// nothing a host can see changed by the whole sweep.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "guarded_audio.h"
#include "instance.h"
#include "tests/support/strict_host.h"

namespace murik::robustness {
namespace {

constexpr VstInt32 kLastOpcode = 80;
constexpr std::size_t kBufferSize = 65536;
constexpr std::size_t kLargestStructure = sizeof(VstPinProperties);  // 128 bytes

struct Arguments {
    VstInt32 index;
    VstIntPtr value;
    float opt;
};

const std::vector<Arguments>& argumentTable() {
    using Int32 = std::numeric_limits<VstInt32>;
    using IntPtr = std::numeric_limits<VstIntPtr>;
    static const std::vector<Arguments> table{
        {0, 0, 0.0f},
        {1, 1, 1.0f},
        {-1, -1, -1.0f},
        {1023, 1024, std::numeric_limits<float>::quiet_NaN()},
        {Int32::min(), IntPtr::min(), -std::numeric_limits<float>::infinity()},
        {Int32::max(), IntPtr::max(), std::numeric_limits<float>::infinity()},
        // the mouse-wheel request some hosts send through effVendorSpecific
        {vstFourCharacters('s', 't', 'C', 'A'), vstFourCharacters('W', 'h', 'e', 'e'), 1.0f},
    };
    return table;
}

bool isWheel(const Arguments& arguments) {
    return arguments.index == vstFourCharacters('s', 't', 'C', 'A') &&
           arguments.value == vstFourCharacters('W', 'h', 'e', 'e');
}

// The answer the plug-in documents for a request, or nothing where none is fixed.
std::optional<VstIntPtr> documentedAnswer(VstInt32 opcode, const Arguments& arguments, bool pointer, bool editor) {
    switch (opcode) {
    case effEditGetRect:
        return editor && pointer ? 1 : 0;
    case effEditOpen:  // only without an editor: with one, the pointer must be a window
    case effEditKeyDown:
        return 0;
    case effEditClose:
    case effEditIdle:
        return editor ? 1 : 0;
    case effIdentify:
        return kVstIdentify;
    case effProcessEvents:  // a zeroed list holds no event
        return pointer ? std::optional<VstIntPtr>(1) : std::nullopt;
    case effCanBeAutomated:
        return 1;
    case effGetProgramNameIndexed:
        return pointer && arguments.index == 0 ? 1 : 0;
    case effGetOutputProperties:
        return pointer && (arguments.index == 0 || arguments.index == 1) ? 1 : 0;
    case effGetPlugCategory:
        return kPlugCategSynth;
    case effGetEffectName:
    case effGetVendorString:
    case effGetProductString:
        return pointer ? 1 : 0;
    case effGetVendorVersion:
        return 67074;
    case effVendorSpecific:
        return editor && isWheel(arguments) ? 1 : 0;
    case effGetVstVersion:
        return kVstVersion;
    case effEditKeyUp:
    case effSetEditKnobMode:  // the kit's own answers when there is an editor
        return editor ? std::nullopt : std::optional<VstIntPtr>(0);
    case effGetCurrentMidiProgram:
        return -1;
    default:
        return 0;  // every other request, the chunk requests among them
    }
}

// What a host can see of the plug-in, to compare before and after.
struct Visible {
    std::vector<float> parameters;
    std::string programName;
    VstIntPtr program;
    VstInt32 flags, numParams, numPrograms, numInputs, numOutputs, uniqueID, version;

    bool operator==(const Visible&) const = default;
};

Visible visibleState(const Instance& plugin) {
    Visible state;
    for (VstInt32 index = 0; index < 1024; ++index) state.parameters.push_back(plugin.getParameter(index));
    char name[256] = {};
    plugin.dispatch(effGetProgramName, 0, 0, name);
    state.programName = name;
    state.program = plugin.dispatch(effGetProgram);
    const AEffect& effect = *plugin.effect;
    state.flags = effect.flags;
    state.numParams = effect.numParams;
    state.numPrograms = effect.numPrograms;
    state.numInputs = effect.numInputs;
    state.numOutputs = effect.numOutputs;
    state.uniqueID = effect.uniqueID;
    state.version = effect.version;
    return state;
}

class RobustOpcodeSweep : public testing::TestWithParam<EditorChoice> {};

TEST_P(RobustOpcodeSweep, AnswersAsDocumentedAndChangesNothing) {
    Instance plugin(GetParam());
    const bool editor = plugin.hasEditor();
    for (VstInt32 index = 0; index < 1024; ++index) plugin.setParameter(index, static_cast<float>(index % 97) / 96.0f);
    plugin.dispatch(effSetProgramName, 0, 0, const_cast<char*>("Sweep"));
    const Visible before = visibleState(plugin);
    test::StrictHost::instance().forget();

    std::vector<unsigned char> buffer(kBufferSize);
    for (VstInt32 opcode = 0; opcode <= kLastOpcode; ++opcode) {
        if (opcode == effClose) continue;  // it ends the instance: below
        if (opcode == effEditOpen && editor) continue;  // its pointer must be a window
        for (const Arguments& arguments : argumentTable()) {
            for (const bool pointer : {false, true}) {
                std::fill(buffer.begin(), buffer.end(), 0);
                const VstIntPtr answer = plugin.dispatch(opcode, arguments.index, arguments.value,
                                                         pointer ? buffer.data() : nullptr, arguments.opt);
                const std::string what = "opcode " + std::to_string(opcode) + " index " +
                                         std::to_string(arguments.index) + " value " +
                                         std::to_string(arguments.value) + (pointer ? " with a buffer" : " with null");
                if (const auto expected = documentedAnswer(opcode, arguments, pointer, editor)) {
                    EXPECT_EQ(answer, *expected) << what;
                }
                EXPECT_TRUE(std::all_of(buffer.begin() + kLargestStructure, buffer.end(),
                                        [](unsigned char byte) { return byte == 0; }))
                    << what << " wrote past " << kLargestStructure << " bytes";
            }
        }
    }

    test::StrictHost& host = test::StrictHost::instance();
    EXPECT_EQ(host.oddCalls(), 0);
    EXPECT_EQ(host.allCalls(), host.calls(audioMasterUpdateDisplay) + host.calls(audioMasterWantMidi))
        << "the sweep may only select the program and resume";
    EXPECT_TRUE(visibleState(plugin) == before) << "a request changed what the host sees";
    GuardedStereo audio(512);
    plugin.processReplacing(audio.inputs, audio.outputs, 512);
    EXPECT_TRUE(audio.passedThrough(512));
    EXPECT_EQ(plugin.close(), 1);
}

INSTANTIATE_TEST_SUITE_P(Dispatcher, RobustOpcodeSweep, testing::Values(EditorChoice::asCreated, EditorChoice::attached),
                         [](const testing::TestParamInfo<EditorChoice>& row) {
                             return row.param == EditorChoice::asCreated ? std::string("AsCreated")
                                                                          : std::string("WithEditor");
                         });

}  // namespace
}  // namespace murik::robustness
