/*
 * Records each call a plug-in makes and answers it from a table by opcode, with 0 for an opcode
 * that has no entry. A plain function pointer can't carry an object, so record() finds its host
 * through active, which the constructor sets and the destructor clears.
 */
#include "recording_host.h"

#include <cassert>

namespace murik::test {
namespace {

RecordingHost* active = nullptr;

VstIntPtr record(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt) {
    RecordingHost& host = *active;
    // The probe runs before the call is stored and answered.
    const int progress = host.progressProbe ? host.progressProbe() : -1;
    host.calls.push_back({effect, opcode, index, value, ptr, opt, progress});
    const auto answer = host.answers.find(opcode);
    return answer != host.answers.end() ? answer->second : 0;
}

}  // namespace

RecordingHost::RecordingHost() : answers{{audioMasterVersion, 2400}} {
    assert(active == nullptr);
    active = this;
}

RecordingHost::~RecordingHost() { active = nullptr; }

audioMasterCallback RecordingHost::callback() { return record; }

std::vector<HostCall> RecordingHost::callsOf(VstInt32 opcode) const {
    std::vector<HostCall> found;
    for (const HostCall& call : calls)
        if (call.opcode == opcode) found.push_back(call);
    return found;
}

std::vector<VstInt32> RecordingHost::opcodes() const {
    std::vector<VstInt32> found;
    for (const HostCall& call : calls) found.push_back(call.opcode);
    return found;
}

}  // namespace murik::test
