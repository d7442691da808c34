// The rounds of SHA-256 on the x86 SHA extensions. Only this file's functions are compiled for
// them, so the rest of the program runs on any x86-64; chosenSha256Blocks() calls them only on a
// CPU that has them.
#if defined(__x86_64__)

#include <immintrin.h>

#include "convert/sha256_blocks.h"
#include "convert/sha256_rounds.h"

#define MURIK_SHA_TARGET __attribute__((target("sha,sse4.1")))

namespace murik {
namespace {

// The instructions keep the state as two halves, A B E F and C D G H, each with its first
// letter in the highest lane.
struct Halves {
    __m128i abef;
    __m128i cdgh;
};

MURIK_SHA_TARGET Halves halvesOf(const Sha256State& state) {
    const __m128i abcd = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state.data()));
    const __m128i efgh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(state.data() + 4));
    const __m128i badc = _mm_shuffle_epi32(abcd, 0xB1);  // lanes from the lowest: b a d c
    const __m128i hgfe = _mm_shuffle_epi32(efgh, 0x1B);  // h g f e
    return {_mm_alignr_epi8(badc, hgfe, 8),              // f e b a
            _mm_blend_epi16(hgfe, badc, 0xF0)};          // h g d c
}

MURIK_SHA_TARGET void storeHalves(const Halves& halves, Sha256State& state) {
    const __m128i abef = _mm_shuffle_epi32(halves.abef, 0x1B);  // a b e f
    const __m128i ghcd = _mm_shuffle_epi32(halves.cdgh, 0xB1);  // g h c d
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state.data()), _mm_blend_epi16(abef, ghcd, 0xF0));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state.data() + 4), _mm_alignr_epi8(ghcd, abef, 8));
}

// Four message words of the block, big-endian in memory, in lanes 0 to 3.
MURIK_SHA_TARGET __m128i wordsAt(const unsigned char* p) {
    const __m128i swapEach = _mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), swapEach);
}

// Rounds 4q to 4q + 3 with words w[4q..4q+3].
MURIK_SHA_TARGET void fourRounds(Halves& h, __m128i words, int q) {
    const __m128i k = _mm_load_si128(reinterpret_cast<const __m128i*>(kSha256Round.data() + 4 * q));
    const __m128i wk = _mm_add_epi32(words, k);
    h.cdgh = _mm_sha256rnds2_epu32(h.cdgh, h.abef, wk);  // two rounds: the old A B E F is now C D G H
    h.abef = _mm_sha256rnds2_epu32(h.abef, h.cdgh, _mm_shuffle_epi32(wk, 0x0E));
}

// w[i..i+3] from the 16 words before them, oldest in `w16` (w[i-16..i-13]) to newest in `w4`.
MURIK_SHA_TARGET __m128i nextWords(__m128i w16, __m128i w12, __m128i w8, __m128i w4) {
    const __m128i w7 = _mm_alignr_epi8(w4, w8, 4);  // w[i-7..i-4]
    return _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(w16, w12), w7), w4);
}

MURIK_SHA_TARGET void compress(Halves& h, const unsigned char* block) {
    const Halves before = h;
    __m128i m0 = wordsAt(block), m1 = wordsAt(block + 16), m2 = wordsAt(block + 32), m3 = wordsAt(block + 48);
    fourRounds(h, m0, 0);
    fourRounds(h, m1, 1);
    fourRounds(h, m2, 2);
    fourRounds(h, m3, 3);
    for (int q = 4; q < 16; q += 4) {
        m0 = nextWords(m0, m1, m2, m3);
        fourRounds(h, m0, q);
        m1 = nextWords(m1, m2, m3, m0);
        fourRounds(h, m1, q + 1);
        m2 = nextWords(m2, m3, m0, m1);
        fourRounds(h, m2, q + 2);
        m3 = nextWords(m3, m0, m1, m2);
        fourRounds(h, m3, q + 3);
    }
    h.abef = _mm_add_epi32(h.abef, before.abef);
    h.cdgh = _mm_add_epi32(h.cdgh, before.cdgh);
}

}  // namespace

MURIK_SHA_TARGET void sha256BlocksAccelerated(Sha256State& state, const unsigned char* blocks, std::size_t count) {
    Halves halves = halvesOf(state);
    for (std::size_t i = 0; i < count; ++i) compress(halves, blocks + 64 * i);
    storeHalves(halves, state);
}

}  // namespace murik

#endif
