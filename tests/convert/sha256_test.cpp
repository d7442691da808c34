#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "convert/sha256.h"
#include "convert/sha256_blocks.h"

namespace murik {
namespace {

struct KnownDigest {
    std::string message;
    const char* digest;
};

// The published test vectors: empty, one block, the 448-bit and 896-bit messages, and a million
// bytes; and a preset's length.
const std::vector<KnownDigest>& knownDigests() {
    static const std::vector<KnownDigest> digests = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        {std::string(4152, '\0'), "660f6715b01eb19bac9abdbc48f30be844747aca4d6947c421994b6b9b77a015"},
    };
    return digests;
}

// The digests through whichever rounds this CPU runs.
TEST(Sha256, MatchesKnownDigests) {
    for (const KnownDigest& known : knownDigests())
        EXPECT_EQ(sha256(known.message), known.digest) << known.message.size() << " bytes";
}

TEST(Sha256, PadsEveryLengthAroundABlock) {
    EXPECT_EQ(sha256(std::string(55, 'a')), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    EXPECT_EQ(sha256(std::string(56, 'a')), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a");
    EXPECT_EQ(sha256(std::string(64, 'a')), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
    EXPECT_EQ(sha256(std::string(4152, '\0')), "660f6715b01eb19bac9abdbc48f30be844747aca4d6947c421994b6b9b77a015");
}

// The same digest from a view into a larger buffer as from its own string: nothing past the
// view's end, nor before its start, is read.
TEST(Sha256, ReadsOnlyTheView) {
    const std::string around = "xx" + std::string(130, 'a') + "yy";
    EXPECT_EQ(sha256(std::string_view(around).substr(2, 130)), sha256(std::string(130, 'a')));
}

// Bytes that reach every bit of every lane, the same on every platform (mt19937's output is fixed
// by the standard).
std::string pseudoRandomBytes(std::size_t size) {
    std::mt19937 generator(4152);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator() >> 24);
    return bytes;
}

std::vector<std::size_t> comparedLengths() {
    std::vector<std::size_t> lengths;
    for (std::size_t length = 0; length <= 200; ++length) lengths.push_back(length);
    for (std::size_t length = 4100; length <= 4200; ++length) lengths.push_back(length);
    return lengths;
}

TEST(Sha256Portable, GivesTheKnownDigests) {
    for (const KnownDigest& known : knownDigests())
        EXPECT_EQ(sha256With(sha256BlocksPortable, known.message), known.digest) << known.message.size() << " bytes";
}

// Pinned from sha256sum, so that the comparison below compares with a path that is right.
TEST(Sha256Portable, GivesTheDigestOfPseudoRandomBytes) {
    EXPECT_EQ(sha256With(sha256BlocksPortable, pseudoRandomBytes(4152)),
              "a878d9b51f791cab145cf781739b5175a211ea0e746e9ca335041d31255daa1b");
}

#if defined(__x86_64__)
constexpr const char* kNoExtensions = "this CPU has no SHA extensions (CPUID leaf 7, EBX bit 29) or no SSE4.1";

TEST(Sha256Accelerated, GivesTheKnownDigests) {
    if (!sha256ExtensionsPresent()) GTEST_SKIP() << kNoExtensions;
    for (const KnownDigest& known : knownDigests())
        EXPECT_EQ(sha256With(sha256BlocksAccelerated, known.message), known.digest) << known.message.size() << " bytes";
}

TEST(Sha256Accelerated, AgreesWithThePortableRoundsAtEveryLength) {
    if (!sha256ExtensionsPresent()) GTEST_SKIP() << kNoExtensions;
    const std::string bytes = pseudoRandomBytes(4200);
    for (const std::size_t length : comparedLengths()) {
        const std::string_view message = std::string_view(bytes).substr(0, length);
        EXPECT_EQ(sha256With(sha256BlocksAccelerated, message), sha256With(sha256BlocksPortable, message))
            << length << " bytes";
    }
}

// A CPU that has the extensions runs them: the choice is not stuck on the portable rounds.
TEST(Sha256Accelerated, IsChosenWhereTheCpuHasIt) {
    if (!sha256ExtensionsPresent()) GTEST_SKIP() << kNoExtensions;
    EXPECT_EQ(chosenSha256Blocks(), &sha256BlocksAccelerated);
}
#endif

}  // namespace
}  // namespace murik
