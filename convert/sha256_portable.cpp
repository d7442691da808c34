// The rounds of SHA-256 in plain C++, for any CPU.
#include <array>

#include "convert/sha256_blocks.h"
#include "convert/sha256_rounds.h"

namespace murik {
namespace {

// n must stay between 1 and 31, as it does in every call here: at 0 the left shift would be by 32,
// which is undefined.
std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Each byte is widened before its shift, so one of 0x80 or more never reaches a sign bit; 01 02 03
// 04 gives 0x01020304 on any host.
std::uint32_t bigEndianAt(const unsigned char* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

void compress(Sha256State& state, const unsigned char* block) {
    std::array<std::uint32_t, 64> w;  // every word is written before it is read
    for (int i = 0; i < 16; ++i) w[i] = bigEndianAt(block + 4 * i);
    // Word 16 draws on words 0, 1, 9 and 14; the sums wrap modulo 2^32.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
        const std::uint32_t ch = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + ch + kSha256Round[i] + w[i];
        const std::uint32_t s0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
        const std::uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        // Runs from h down so each letter takes its neighbour's old value; e needs d before c
        // replaces it.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + s0 + maj;
    }
    const std::array<std::uint32_t, 8> worked = {a, b, c, d, e, f, g, h};
    for (std::size_t i = 0; i < state.size(); ++i) state[i] += worked[i];
}

}  // namespace

void sha256BlocksPortable(Sha256State& state, const unsigned char* blocks, std::size_t count) {
    // Blocks go in message order, each starting from the state the last one left; a count of 0
    // changes nothing.
    for (std::size_t i = 0; i < count; ++i) compress(state, blocks + 64 * i);
}

}  // namespace murik
