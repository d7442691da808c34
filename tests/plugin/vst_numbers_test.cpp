// Every number of our VST 2.4 layer against the published VST 2.4 numbering. Hosts and plug-ins
// agree on nothing else, and a wrong number here would still pass every test that talks to our
// own code only.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "vst/aeffect.h"

namespace murik::test {
namespace {

// One row of the table: the name as text beside both values, so that one test can compare the
// values and the other can look the name up in the header's own text.
struct VstNumber {
    const char* name;
    VstInt32 defined;    // as vst/ defines it
    VstInt32 published;  // as VST 2.4 numbers it
};

// Takes the name once and uses it twice, as text and as value, so the two cannot drift apart.
// MURIK_VST_NUMBER(effOpen, 0) becomes VstNumber{"effOpen", effOpen, 0}. A name that vst/ no
// longer declares stops the build here.
#define MURIK_VST_NUMBER(name, published) VstNumber{#name, name, published}

// The right-hand numbers must stay literals: one written in terms of a constant from vst/ would be
// compared with itself and could never fail. Numbers may repeat between groups, as effOpen and
// audioMasterAutomate are both 0, but a name may stand here only once.
const std::vector<VstNumber> kVstNumbers = {
    // the AEffect's magic, the version and identification answers
    MURIK_VST_NUMBER(kEffectMagic, 0x56737450),  // 'VstP'
    MURIK_VST_NUMBER(kVstVersion, 2400),
    MURIK_VST_NUMBER(kVstIdentify, 0x4E764566),  // 'NvEf'

    // AEffect flags
    MURIK_VST_NUMBER(effFlagsHasEditor, 1 << 0),
    MURIK_VST_NUMBER(effFlagsCanReplacing, 1 << 4),
    MURIK_VST_NUMBER(effFlagsProgramChunks, 1 << 5),
    MURIK_VST_NUMBER(effFlagsIsSynth, 1 << 8),
    MURIK_VST_NUMBER(effFlagsNoSoundInStop, 1 << 9),
    MURIK_VST_NUMBER(effFlagsCanDoubleReplacing, 1 << 12),

    // dispatcher opcodes, host to plug-in
    MURIK_VST_NUMBER(effOpen, 0),
    MURIK_VST_NUMBER(effClose, 1),
    MURIK_VST_NUMBER(effSetProgram, 2),
    MURIK_VST_NUMBER(effGetProgram, 3),
    MURIK_VST_NUMBER(effSetProgramName, 4),
    MURIK_VST_NUMBER(effGetProgramName, 5),
    MURIK_VST_NUMBER(effGetParamLabel, 6),
    MURIK_VST_NUMBER(effGetParamDisplay, 7),
    MURIK_VST_NUMBER(effGetParamName, 8),
    MURIK_VST_NUMBER(effSetSampleRate, 10),
    MURIK_VST_NUMBER(effSetBlockSize, 11),
    MURIK_VST_NUMBER(effMainsChanged, 12),
    MURIK_VST_NUMBER(effEditGetRect, 13),
    MURIK_VST_NUMBER(effEditOpen, 14),
    MURIK_VST_NUMBER(effEditClose, 15),
    MURIK_VST_NUMBER(effEditIdle, 19),
    MURIK_VST_NUMBER(effIdentify, 22),
    MURIK_VST_NUMBER(effGetChunk, 23),
    MURIK_VST_NUMBER(effSetChunk, 24),
    MURIK_VST_NUMBER(effProcessEvents, 25),
    MURIK_VST_NUMBER(effCanBeAutomated, 26),
    MURIK_VST_NUMBER(effString2Parameter, 27),
    MURIK_VST_NUMBER(effGetProgramNameIndexed, 29),
    MURIK_VST_NUMBER(effGetInputProperties, 33),
    MURIK_VST_NUMBER(effGetOutputProperties, 34),
    MURIK_VST_NUMBER(effGetPlugCategory, 35),
    MURIK_VST_NUMBER(effSetSpeakerArrangement, 42),
    MURIK_VST_NUMBER(effSetBypass, 44),
    MURIK_VST_NUMBER(effGetEffectName, 45),
    MURIK_VST_NUMBER(effGetVendorString, 47),
    MURIK_VST_NUMBER(effGetProductString, 48),
    MURIK_VST_NUMBER(effGetVendorVersion, 49),
    MURIK_VST_NUMBER(effVendorSpecific, 50),
    MURIK_VST_NUMBER(effCanDo, 51),
    MURIK_VST_NUMBER(effGetTailSize, 52),
    MURIK_VST_NUMBER(effGetParameterProperties, 56),
    MURIK_VST_NUMBER(effGetVstVersion, 58),
    MURIK_VST_NUMBER(effEditKeyDown, 59),
    MURIK_VST_NUMBER(effEditKeyUp, 60),
    MURIK_VST_NUMBER(effSetEditKnobMode, 61),
    MURIK_VST_NUMBER(effGetMidiProgramName, 62),
    MURIK_VST_NUMBER(effGetCurrentMidiProgram, 63),
    MURIK_VST_NUMBER(effStartProcess, 71),
    MURIK_VST_NUMBER(effStopProcess, 72),
    MURIK_VST_NUMBER(effSetProcessPrecision, 77),

    // host-callback opcodes, plug-in to host
    MURIK_VST_NUMBER(audioMasterAutomate, 0),
    MURIK_VST_NUMBER(audioMasterVersion, 1),
    MURIK_VST_NUMBER(audioMasterIdle, 3),
    MURIK_VST_NUMBER(audioMasterWantMidi, 6),
    MURIK_VST_NUMBER(audioMasterGetTime, 7),
    MURIK_VST_NUMBER(audioMasterUpdateDisplay, 42),
    MURIK_VST_NUMBER(audioMasterBeginEdit, 43),
    MURIK_VST_NUMBER(audioMasterEndEdit, 44),

    // plug-in categories
    MURIK_VST_NUMBER(kPlugCategUnknown, 0),
    MURIK_VST_NUMBER(kPlugCategEffect, 1),
    MURIK_VST_NUMBER(kPlugCategSynth, 2),

    // longest texts, in characters
    MURIK_VST_NUMBER(kVstMaxProgNameLen, 24),
    MURIK_VST_NUMBER(kVstMaxParamStrLen, 8),
    MURIK_VST_NUMBER(kVstMaxVendorStrLen, 64),
    MURIK_VST_NUMBER(kVstMaxProductStrLen, 64),
    MURIK_VST_NUMBER(kVstMaxEffectNameLen, 32),

    // events
    MURIK_VST_NUMBER(kVstMidiType, 1),
    MURIK_VST_NUMBER(kVstSysExType, 6),
    MURIK_VST_NUMBER(kVstMidiEventIsRealtime, 1 << 0),

    // pin properties
    MURIK_VST_NUMBER(kVstPinIsActive, 1 << 0),
    MURIK_VST_NUMBER(kVstPinIsStereo, 1 << 1),
    MURIK_VST_NUMBER(kVstPinUseSpeaker, 1 << 2),

    // time information: which fields hold values
    MURIK_VST_NUMBER(kVstTransportChanged, 1 << 0),
    MURIK_VST_NUMBER(kVstTransportPlaying, 1 << 1),
    MURIK_VST_NUMBER(kVstTransportCycleActive, 1 << 2),
    MURIK_VST_NUMBER(kVstTransportRecording, 1 << 3),
    MURIK_VST_NUMBER(kVstNanosValid, 1 << 8),
    MURIK_VST_NUMBER(kVstPpqPosValid, 1 << 9),
    MURIK_VST_NUMBER(kVstTempoValid, 1 << 10),
    MURIK_VST_NUMBER(kVstBarsValid, 1 << 11),
    MURIK_VST_NUMBER(kVstCyclePosValid, 1 << 12),
    MURIK_VST_NUMBER(kVstTimeSigValid, 1 << 13),
    MURIK_VST_NUMBER(kVstSmpteValid, 1 << 14),
    MURIK_VST_NUMBER(kVstClockValid, 1 << 15),
};

#undef MURIK_VST_NUMBER

TEST(VstNumbers, EveryNumberIsThePublishedOne) {
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run names every wrong
    // number.
    for (const VstNumber& number : kVstNumbers) EXPECT_EQ(number.defined, number.published) << number.name;
}

// The names of vst/aeffect.h that are given a number: enumerators and named constants.
std::set<std::string> numberedNamesOf(const std::string& path) {
    std::ifstream header(path);
    // ASSERT cannot be used in a function that returns a value, so an unreadable header is
    // recorded as a failure and the loop below finds no lines. The empty set then makes the caller
    // report every pinned name as well.
    EXPECT_TRUE(header.is_open()) << "cannot read " << path;
    // Takes an indented word followed directly by an equals sign: "    effOpen = 0," gives
    // effOpen. An indented "int x = 0;" gives nothing, since a second word stands before the sign.
    const std::regex enumerator(R"(^\s+(\w+) = )");
    // Must start at the first column and have a type of one word: "inline constexpr VstInt32
    // kVstVersion = 2400;" gives kVstVersion.
    const std::regex constant(R"(^inline constexpr \w+ (\w+) = )");
    std::set<std::string> names;
    std::smatch match;
    for (std::string line; std::getline(header, line);)
        if (std::regex_search(line, match, enumerator) || std::regex_search(line, match, constant))
            names.insert(match[1]);
    return names;
}

// The names of the first set that the second lacks, in sorted order, each after a blank.
// {effClose, effOpen} without {effOpen} gives " effClose". An empty text means nothing is lacking;
// otherwise the failure message shows the names themselves.
std::string namesIn(const std::set<std::string>& names, const std::set<std::string>& without) {
    std::string text;
    for (const std::string& name : names)
        if (!without.contains(name)) text += " " + name;
    return text;
}

// A number added to the layer without a row here would go unchecked.
TEST(VstNumbers, TheTableHoldsEveryNumberOfTheLayer) {
    std::set<std::string> pinned;
    for (const VstNumber& number : kVstNumbers) pinned.insert(number.name);
    // A set keeps a repeated name once, so a second row for it makes the set smaller than the
    // table.
    EXPECT_EQ(pinned.size(), kVstNumbers.size()) << "a name is pinned twice";
    const std::set<std::string> numbered = numberedNamesOf(MURIK_VST_HEADER);
    EXPECT_EQ(namesIn(numbered, pinned), "") << "numbered in vst/ but not pinned here";
    // The other direction guards the reading itself: a declaration reformatted so that neither
    // pattern matches it drops out of numbered, and its row here then fails instead of the loss
    // going unnoticed.
    EXPECT_EQ(namesIn(pinned, numbered), "") << "pinned here but not numbered in vst/";
}

}  // namespace
}  // namespace murik::test
