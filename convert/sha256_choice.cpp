// Which rounds of SHA-256 this CPU runs, asked of CPUID once per process.
#include "convert/sha256_blocks.h"

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace murik {
namespace {

bool cpuHasShaExtensions() {
#if defined(__x86_64__)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    // SSE4.1 brings the shuffles and blends the accelerated rounds use, with SSSE3 before it
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx) || (ecx & bit_SSE4_1) == 0) return false;
    // false where the CPU has no leaf 7 at all
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) return false;
    return (ebx & bit_SHA) != 0;
#else
    return false;
#endif
}

Sha256Blocks choose() {
#if defined(__x86_64__)
    if (sha256ExtensionsPresent()) return sha256BlocksAccelerated;
#endif
    return sha256BlocksPortable;
}

}  // namespace

bool sha256ExtensionsPresent() {
    static const bool present = cpuHasShaExtensions();
    return present;
}

Sha256Blocks chosenSha256Blocks() {
    static const Sha256Blocks chosen = choose();
    return chosen;
}

}  // namespace murik
