// Random host calls against one plug-in instance: opcode, index, value, a scratch buffer or
// null, and a float, with blocks of audio and parameter changes in between.
//
// What a call may write through ptr; the SDK's string helpers write up to Len characters and a
// terminator:
//   effGetProgramName, effGetProgramNameIndexed          25  kVstMaxProgNameLen + 1
//   effGetParamLabel, effGetParamDisplay, effGetParamName  9  kVstMaxParamStrLen + 1
//   effGetEffectName                                     33  kVstMaxEffectNameLen + 1
//   effGetVendorString, effGetProductString              65  kVstMaxVendorStrLen + 1
//   effGetInputProperties, effGetOutputProperties       128  one VstPinProperties
//   effEditGetRect, effGetChunk                           8  one pointer
//   every other opcode                                    0
// The scratch buffer is 4096 bytes, far more than any of these, and every byte past an
// opcode's limit must be as it was before the call. An opcode that starts writing needs its
// row here.
//
// Never sent, because no host may send them so: effClose (it ends the instance), effEditOpen
// (ptr is the host's window; headless, the test's screen), the offline opcodes and
// effProcessVarIo (arrays of host structures with pointers of their own), and the speaker
// arrangement opcodes (value is a pointer too). effProcessEvents gets a well-formed event list
// built from the input, effSetChunk a byte count that lies within the buffer.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "hosted_instance.h"

namespace {

using murik::fuzz::fail;

constexpr std::size_t kScratchSize = 4096;
constexpr int kMaxFrames = 4096;
constexpr int kCallsPerInput = 64;
constexpr unsigned char kUntouched = 0xA5;

// Opcodes that vst/ does not name, because the plug-in answers them with the default.
constexpr VstInt32 kOfflineNotify = 38;
constexpr VstInt32 kOfflinePrepare = 39;
constexpr VstInt32 kOfflineRun = 40;
constexpr VstInt32 kProcessVarIo = 41;
constexpr VstInt32 kGetSpeakerArrangement = 69;
constexpr VstInt32 kHighestOpcode = 81;

std::size_t writeLimit(VstInt32 opcode) {
    switch (opcode) {
        case effGetProgramName:
        case effGetProgramNameIndexed:
            return kVstMaxProgNameLen + 1;
        case effGetParamLabel:
        case effGetParamDisplay:
        case effGetParamName:
            return kVstMaxParamStrLen + 1;
        case effGetEffectName:
            return kVstMaxEffectNameLen + 1;
        case effGetVendorString:
            return kVstMaxVendorStrLen + 1;
        case effGetProductString:
            return kVstMaxProductStrLen + 1;
        case effGetInputProperties:
        case effGetOutputProperties:
            return sizeof(VstPinProperties);
        case effEditGetRect:
        case effGetChunk:
            return sizeof(void*);
        default:
            return 0;
    }
}

bool writesText(VstInt32 opcode) { return writeLimit(opcode) > sizeof(void*) && writeLimit(opcode) != sizeof(VstPinProperties); }

bool neverSent(VstInt32 opcode) {
    switch (opcode) {
        case effClose:
        case effEditOpen:
        case kOfflineNotify:
        case kOfflinePrepare:
        case kOfflineRun:
        case kProcessVarIo:
        case effSetSpeakerArrangement:
        case kGetSpeakerArrangement:
            return true;
        default:
            return false;
    }
}

// NaN, infinities, a denormal and negative zero as often as ordinary numbers.
float anyFloat(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0: return std::numeric_limits<float>::quiet_NaN();
        case 1: return std::numeric_limits<float>::infinity();
        case 2: return -std::numeric_limits<float>::infinity();
        case 3: return std::numeric_limits<float>::denorm_min();
        case 4: return -0.0f;
        case 5: return input.ConsumeFloatingPointInRange(-2.0f, 2.0f);
        default: return input.ConsumeFloatingPoint<float>();
    }
}

// Mostly near the edges of 0 to 1023, sometimes anything.
VstInt32 anyIndex(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeIntegralInRange<VstInt32>(-2, 1026) : input.ConsumeIntegral<VstInt32>();
}

VstIntPtr anyValue(FuzzedDataProvider& input) {
    return input.ConsumeBool() ? input.ConsumeIntegralInRange<VstIntPtr>(-2, 4097) : input.ConsumeIntegral<VstIntPtr>();
}

class Session {
public:
    Session() : hosted_(murik::fuzz::hostedInstance()), scratch_(std::make_unique<unsigned char[]>(kScratchSize)) {
        for (auto& channel : inputs_) channel = std::make_unique<float[]>(kMaxFrames);
        for (auto& channel : outputs_) channel = std::make_unique<float[]>(kMaxFrames);
        effect_ = *hosted_.effect;
    }

    void run(FuzzedDataProvider& input) {
        for (int call = 0; call < kCallsPerInput && input.remaining_bytes() > 0; ++call) {
            const auto kind = input.ConsumeIntegral<std::uint8_t>();
            if (kind < 200)
                dispatch(input, kind % (kHighestOpcode + 1));
            else if (kind < 220)
                dispatch(input, input.ConsumeIntegral<VstInt32>());
            else if (kind < 240)
                process(input);
            else
                setParameter(input);
            requireDeclarationKept();
        }
    }

private:
    void dispatch(FuzzedDataProvider& input, VstInt32 opcode) {
        if (neverSent(opcode)) return;
        const VstInt32 index = anyIndex(input);
        VstIntPtr value = anyValue(input);
        const float opt = anyFloat(input);
        const bool withBuffer = input.ConsumeIntegralInRange(0, 3) != 0;

        std::memset(scratch_.get(), kUntouched, kScratchSize);
        if (opcode == effProcessEvents) {
            buildEvents(input);
        } else if (!writesText(opcode)) {
            // A terminated text at the start, for the opcodes that read one.
            const std::string text = input.ConsumeRandomLengthString(64);
            std::memcpy(scratch_.get(), text.c_str(), text.size() + 1);
        }
        if (opcode == effSetChunk) value = input.ConsumeIntegralInRange<VstIntPtr>(0, VstIntPtr{kScratchSize});
        const std::vector<unsigned char> before(scratch_.get(), scratch_.get() + kScratchSize);

        const VstIntPtr answer = hosted_.dispatch(opcode, index, value, withBuffer ? scratch_.get() : nullptr, opt);

        const std::size_t limit = withBuffer ? writeLimit(opcode) : 0;
        if (std::memcmp(scratch_.get() + limit, before.data() + limit, kScratchSize - limit) != 0)
            fail("opcode " + std::to_string(opcode) + " wrote past " + std::to_string(limit) + " bytes");
        // The buffer held no zero byte before, so any text written must have brought its own.
        if (withBuffer && writesText(opcode) && std::memcmp(scratch_.get(), before.data(), limit) != 0)
            if (std::memchr(scratch_.get(), '\0', limit) == nullptr)
                fail("opcode " + std::to_string(opcode) + " left its text unterminated");
        if (opcode == effGetProgram && answer != 0) fail("effGetProgram answered " + std::to_string(answer));
        if (opcode == effGetVstVersion && answer != kVstVersion)
            fail("effGetVstVersion answered " + std::to_string(answer));
    }

    // VstEvents at the start, then up to 16 events of 48 bytes each, then sysex dumps.
    void buildEvents(FuzzedDataProvider& input) {
        constexpr std::size_t kEventsAt = 512;
        constexpr std::size_t kSlot = 48;
        constexpr std::size_t kDumpAt = 2048;
        const int count = input.ConsumeIntegralInRange(0, 16);
        auto* list = reinterpret_cast<VstEvents*>(scratch_.get());
        list->numEvents = count;
        list->reserved = 0;
        auto** pointers = reinterpret_cast<VstEvent**>(scratch_.get() + offsetof(VstEvents, events));
        for (int k = 0; k < count; ++k) {
            unsigned char* slot = scratch_.get() + kEventsAt + static_cast<std::size_t>(k) * kSlot;
            std::memset(slot, 0, kSlot);
            const int type = input.ConsumeIntegralInRange(0, 3);
            if (type == 3) {
                pointers[k] = nullptr;
                continue;
            }
            pointers[k] = reinterpret_cast<VstEvent*>(slot);
            if (type == 1) {
                auto* sysex = reinterpret_cast<VstMidiSysexEvent*>(slot);
                sysex->type = kVstSysExType;
                sysex->byteSize = sizeof(VstMidiSysexEvent);
                sysex->deltaFrames = input.ConsumeIntegral<VstInt32>();
                sysex->dumpBytes = input.ConsumeIntegralInRange<VstInt32>(0, static_cast<VstInt32>(kScratchSize - kDumpAt));
                sysex->sysexDump = reinterpret_cast<char*>(scratch_.get() + kDumpAt);
                continue;
            }
            auto* midi = reinterpret_cast<VstMidiEvent*>(slot);
            midi->type = type == 0 ? kVstMidiType : input.ConsumeIntegral<VstInt32>();
            midi->byteSize = input.ConsumeBool() ? static_cast<VstInt32>(sizeof(VstMidiEvent)) : input.ConsumeIntegral<VstInt32>();
            midi->deltaFrames = input.ConsumeBool() ? input.ConsumeIntegralInRange(-2, 5000) : input.ConsumeIntegral<VstInt32>();
            midi->flags = input.ConsumeIntegral<VstInt32>();
            midi->noteLength = input.ConsumeIntegral<VstInt32>();
            midi->noteOffset = input.ConsumeIntegral<VstInt32>();
            for (char& byte : midi->midiData) byte = static_cast<char>(input.ConsumeIntegral<std::uint8_t>());
            midi->detune = static_cast<char>(input.ConsumeIntegral<std::uint8_t>());
            midi->noteOffVelocity = static_cast<char>(input.ConsumeIntegral<std::uint8_t>());
        }
    }

    // Audio passes through: every frame asked for is the input's, not one frame more is written.
    void process(FuzzedDataProvider& input) {
        const int frames = input.ConsumeIntegralInRange(-8, kMaxFrames);
        const bool replacing = input.ConsumeBool();
        for (std::size_t c = 0; c < 2; ++c)
            for (int i = 0; i < kMaxFrames; ++i) {
                inputs_[c][static_cast<std::size_t>(i)] = static_cast<float>(i) * 0.001f - static_cast<float>(c);
                outputs_[c][static_cast<std::size_t>(i)] = 1234.5f;
            }
        float* in[2] = {inputs_[0].get(), inputs_[1].get()};
        float* out[2] = {outputs_[0].get(), outputs_[1].get()};
        (replacing ? effect_.processReplacing : effect_.process)(hosted_.effect, in, out, frames);
        for (std::size_t c = 0; c < 2; ++c)
            for (int i = 0; i < kMaxFrames; ++i) {
                const auto at = static_cast<std::size_t>(i);
                const float expected = i < frames ? inputs_[c][at] : 1234.5f;
                if (outputs_[c][at] != expected)
                    fail("channel " + std::to_string(c) + " frame " + std::to_string(i) + " of a block of " +
                         std::to_string(frames));
            }
    }

    void setParameter(FuzzedDataProvider& input) {
        const VstInt32 index = anyIndex(input);
        const float value = anyFloat(input);
        effect_.setParameter(hosted_.effect, index, value);
        const float stored = effect_.getParameter(hosted_.effect, index);
        if (!(stored >= 0.0f && stored <= 1.0f))
            fail("parameter " + std::to_string(index) + " reads " + std::to_string(stored));
    }

    // What the host read at creation must never change under it.
    void requireDeclarationKept() const {
        const AEffect& now = *hosted_.effect;
        if (!(now.magic == kEffectMagic && now.dispatcher == effect_.dispatcher && now.object == effect_.object &&
                    now.process == effect_.process && now.processReplacing == effect_.processReplacing &&
              now.setParameter == effect_.setParameter && now.getParameter == effect_.getParameter))
            fail("the AEffect's entries changed");
        if (!(now.numPrograms == 1 && now.numParams == 1024 && now.numInputs == 2 && now.numOutputs == 2 &&
                    now.uniqueID == effect_.uniqueID && (now.flags & effFlagsIsSynth) != 0 &&
              (now.flags & effFlagsCanReplacing) != 0))
            fail("the AEffect's declaration changed");
    }

    murik::test::HostedPlugin& hosted_;
    AEffect effect_{};  // as created
    std::unique_ptr<unsigned char[]> scratch_;
    std::array<std::unique_ptr<float[]>, 2> inputs_;
    std::array<std::unique_ptr<float[]>, 2> outputs_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session session;
    FuzzedDataProvider input(data, size);
    session.run(input);
    murik::fuzz::requireOnlyCallsAHostExpects();
    return 0;
}
