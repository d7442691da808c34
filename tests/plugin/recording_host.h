#pragma once
// A host callback that records every call the plug-in makes and answers from a table.

#include <functional>
#include <map>
#include <vector>

#include "vst/aeffect.h"

namespace murik::test {

struct HostCall {
    AEffect* effect;
    VstInt32 opcode;
    VstInt32 index;
    VstIntPtr value;
    void* ptr;
    float opt;
    int progress;  // what the progress probe read during the call, -1 without one
};

// Only one recording host is active at a time: the callback is a plain function pointer.
class RecordingHost {
public:
    RecordingHost();
    ~RecordingHost();
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    static audioMasterCallback callback();

    // The answer per opcode; audioMasterVersion answers 2400 unless changed, everything else 0.
    std::map<VstInt32, VstIntPtr> answers;
    // When set, read at every call and kept in HostCall::progress.
    std::function<int()> progressProbe;

    std::vector<HostCall> calls;

    std::vector<HostCall> callsOf(VstInt32 opcode) const;
    std::vector<VstInt32> opcodes() const;
};

}  // namespace murik::test
