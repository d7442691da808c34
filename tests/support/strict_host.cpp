/*
 * Each callback from a plug-in arrives at entry and goes to answer on the one shared host, which
 * raises a counter for the opcode, lets odd judge the arguments and then replies. Beside that,
 * creating, created and closed keep a table of live AEffect addresses that isLive searches. The
 * counters and the table are atomics, changed by single additions and compare-exchanges instead of
 * under a lock. Each created must follow its own creating, since it takes back the count that
 * creating added.
 */
#include "strict_host.h"

#include <cstdio>
#include <cstdlib>

namespace murik::test {

StrictHost& StrictHost::instance() {
    static StrictHost host;
    return host;
}

audioMasterCallback StrictHost::callback() { return entry; }

VstIntPtr StrictHost::entry(AEffect* effect, VstInt32 opcode, VstInt32, VstIntPtr value, void*, float) {
    return instance().answer(effect, opcode, value);
}

void StrictHost::creating() { creating_.fetch_add(1); }

void StrictHost::created(const AEffect* effect) {
    // The address is stored before the count drops, so a new instance is at no moment both
    // uncounted and missing from the table.
    if (effect != nullptr) hold(effect);
    creating_.fetch_sub(1);
}

void StrictHost::hold(const AEffect* effect) {
    for (int slot = 0; slot < kMostInstances; ++slot) {
        const AEffect* empty = nullptr;
        if (!live_[static_cast<std::size_t>(slot)].compare_exchange_strong(empty, effect)) continue;
        int used = slotsUsed_.load();
        // Raises slotsUsed_ to slot + 1 but never lowers it: for slot 4, a used of 3 becomes 5,
        // while 9 ends the loop at once. A failed exchange reloads used, so a higher value from
        // another thread stands.
        while (used <= slot && !slotsUsed_.compare_exchange_weak(used, slot + 1)) {
        }
        return;
    }
    std::fprintf(stderr, "the strict host holds no more than %d live instances\n", kMostInstances);
    std::abort();
}

void StrictHost::closed(const AEffect* effect) {
    if (effect == nullptr) return;
    for (auto& slot : live_) {
        const AEffect* held = effect;
        if (slot.compare_exchange_strong(held, nullptr)) return;
    }
}

bool StrictHost::isLive(const AEffect* effect) const {
    if (creating_.load() > 0) return true;
    const int used = slotsUsed_.load();
    for (int slot = 0; slot < used; ++slot)
        if (live_[static_cast<std::size_t>(slot)].load() == effect) return true;
    return false;
}

bool StrictHost::odd(const AEffect* effect, VstInt32 opcode, VstIntPtr value) const {
    if (opcode == audioMasterVersion) return effect != nullptr;
    return effect == nullptr || !isLive(effect) ||
           (opcode == audioMasterGetTime && value != (kVstPpqPosValid | kVstTempoValid)) ||
           (opcode == audioMasterWantMidi && value != 1);
}

VstIntPtr StrictHost::answer(AEffect* effect, VstInt32 opcode, VstIntPtr value) {
    // An opcode below 0 or from 64 up goes to the extra element at index 64: allCalls includes it,
    // while calls gives 0 for it.
    const bool inTable = opcode >= 0 && opcode < kOpcodes;
    counts_[static_cast<std::size_t>(inTable ? opcode : kOpcodes)].fetch_add(1);
    if (odd(effect, opcode, value)) {
        // The exchange succeeds only while firstOdd_ is still -1, so later odd calls leave the
        // first opcode in place.
        VstInt32 none = -1;
        firstOdd_.compare_exchange_strong(none, opcode);
        odd_.fetch_add(1);
    }
    if (opcode == audioMasterIdle && duringIdle != nullptr) duringIdle(effect);
    switch (opcode) {
    case audioMasterVersion:
        return kVstVersion;
    case audioMasterGetTime:
        return reinterpret_cast<VstIntPtr>(&time_);
    default:
        return 0;
    }
}

int StrictHost::calls(VstInt32 opcode) const {
    return opcode >= 0 && opcode < kOpcodes ? counts_[static_cast<std::size_t>(opcode)].load() : 0;
}

int StrictHost::allCalls() const {
    int total = 0;
    for (const auto& count : counts_) total += count.load();
    return total;
}

void StrictHost::forget() {
    for (auto& count : counts_) count.store(0);
    odd_.store(0);
    firstOdd_.store(-1);
}

}  // namespace murik::test
