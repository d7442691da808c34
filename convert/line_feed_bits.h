#pragma once
// The line feeds among a few bytes as one bit each, so that the line reader finds the three
// short lines of a patch's field together rather than with a search per line.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace murik {

inline constexpr std::size_t kLineFeedBitsSpan = 32;

// One bit for each line feed among the kLineFeedBitsSpan bytes at `from`, the first byte's the
// lowest; eight bytes at a time in plain C++, for any CPU.
inline std::uint32_t portableLineFeedBits(const char* from) {
    constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
    constexpr std::uint64_t kLowBits = kEveryByte * 0x7F;
    std::uint32_t bits = 0;
    for (std::size_t word = 0; word < kLineFeedBitsSpan / 8; ++word) {
        std::uint64_t bytes = 0;
        std::memcpy(&bytes, from + 8 * word, sizeof bytes);
        if constexpr (std::endian::native == std::endian::big) bytes = __builtin_bswap64(bytes);
        bytes ^= kEveryByte * '\n';
        // 0x80 in each byte that was a line feed, and in no other
        const std::uint64_t feeds = ~(((bytes & kLowBits) + kLowBits) | bytes | kLowBits);
        // each byte's high bit moved into the top byte, the first byte's lowest
        bits |= static_cast<std::uint32_t>(((feeds >> 7) * 0x0102040810204080u) >> 56) << (8 * word);
    }
    return bits;
}

// The same; sixteen bytes at a time where every CPU of the kind has SSE2.
inline std::uint32_t lineFeedBits(const char* from) {
#if defined(__x86_64__)
    const __m128i feed = _mm_set1_epi8('\n');
    const auto half = [&](const char* at) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed)));
    };
    return half(from) | half(from + 16) << 16;
#else
    return portableLineFeedBits(from);
#endif
}

}  // namespace murik
