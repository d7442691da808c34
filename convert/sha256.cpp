#include "convert/sha256.h"

#include <cstring>

#include "convert/sha256_blocks.h"

namespace murik {
namespace {

constexpr std::size_t kBlock = 64;
constexpr std::size_t kLengthField = 8;

// The last one or two blocks: what is left of the message, the 0x80 byte, zeros, and the
// message's length in bits, big-endian.
std::size_t padTail(std::string_view tail, std::uint64_t messageBytes, unsigned char (&out)[2 * kBlock]) {
    std::memset(out, 0, sizeof out);
    if (!tail.empty()) std::memcpy(out, tail.data(), tail.size());
    out[tail.size()] = 0x80;
    const std::size_t size = tail.size() + 1 + kLengthField <= kBlock ? kBlock : 2 * kBlock;
    const std::uint64_t bits = messageBytes * 8;
    for (std::size_t i = 0; i < kLengthField; ++i)
        out[size - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    return size / kBlock;
}

std::string hexOf(const Sha256State& state) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(2 * sizeof(std::uint32_t) * state.size(), '\0');
    std::size_t at = 0;
    for (const std::uint32_t word : state)
        for (int shift = 28; shift >= 0; shift -= 4) hex[at++] = kHex[(word >> shift) & 0xF];
    return hex;
}

}  // namespace

std::string sha256With(Sha256Blocks blocks, std::string_view bytes) {
    Sha256State state = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                         0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const std::size_t whole = bytes.size() / kBlock;
    // the message's own whole blocks are read where they lie; only the tail is copied
    if (whole > 0) blocks(state, reinterpret_cast<const unsigned char*>(bytes.data()), whole);
    unsigned char tail[2 * kBlock];
    blocks(state, tail, padTail(bytes.substr(whole * kBlock), bytes.size(), tail));
    return hexOf(state);
}

std::string sha256(std::string_view bytes) { return sha256With(chosenSha256Blocks(), bytes); }

}  // namespace murik
