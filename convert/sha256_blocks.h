#pragma once
// The rounds of SHA-256 over whole 64-byte blocks, in two bodies that give the same state: the
// portable one, and on x86-64 one that uses the CPU's SHA extensions; sha256() pads the message
// and takes whichever this CPU runs.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace murik {

using Sha256State = std::array<std::uint32_t, 8>;  // a to h, as the standard names them

// Runs the rounds of `count` consecutive 64-byte blocks into `state`.
using Sha256Blocks = void (*)(Sha256State& state, const unsigned char* blocks, std::size_t count);

void sha256BlocksPortable(Sha256State& state, const unsigned char* blocks, std::size_t count);

#if defined(__x86_64__)
// Only where sha256ExtensionsPresent(): elsewhere the instructions fault.
void sha256BlocksAccelerated(Sha256State& state, const unsigned char* blocks, std::size_t count);
#endif

// Whether this CPU has the SHA extensions and SSE4.1, asked once; false off x86-64.
bool sha256ExtensionsPresent();

// The accelerated rounds where the CPU has them, else the portable ones.
Sha256Blocks chosenSha256Blocks();

// The digest of `bytes` through `blocks`, as sha256() gives it.
std::string sha256With(Sha256Blocks blocks, std::string_view bytes);

}  // namespace murik
