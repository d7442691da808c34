// A patch with a line of a gigabyte converts, or fails, in the memory of a small one, and a
// digest holds no copy of what it digests: this program replaces operator new to know the most
// bytes held at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <streambuf>
#include <string>

#include "convert/conversion.h"
#include "convert/default_image.h"
#include "convert/sha256.h"
#include "tests/convert/recording_sink.h"
#include "tests/support/patch_builder.h"

namespace {

// A full alignment unit, so the address handed out behind it is aligned as well as malloc's own.
constexpr std::size_t kHeader = alignof(std::max_align_t);  // where each block keeps its size

// Counts the sizes asked for, without the headers. Both counters are atomic because operator new
// may be called from several threads.
std::atomic<std::size_t> heldBytes{0};
std::atomic<std::size_t> mostBytes{0};

// Puts the size in front of the block so that release can subtract it later. Returns null when
// malloc fails and then leaves the counters alone.
void* allocate(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (block == nullptr) return nullptr;
    std::memcpy(block, &size, sizeof size);
    const std::size_t now = heldBytes.fetch_add(size) + size;
    // A failed exchange loads the current peak into most, so the loop ends once the peak is at
    // least now, whichever thread stored it.
    for (std::size_t most = mostBytes.load(); now > most && !mostBytes.compare_exchange_weak(most, now);) {
    }
    return block + kHeader;
}

void release(void* memory) {
    if (memory == nullptr) return;
    unsigned char* block = static_cast<unsigned char*>(memory) - kHeader;
    std::size_t size = 0;
    std::memcpy(&size, block, sizeof size);
    heldBytes.fetch_sub(size);
    std::free(block);
}

}  // namespace

// This form and those below go through allocate and release, so a block that reaches one of these
// deletes has its header. The throwing form may not return null; the nothrow forms do when memory
// runs out.
void* operator new(std::size_t size) {
    if (void* memory = allocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { release(memory); }
void operator delete[](void* memory) noexcept { release(memory); }
void operator delete(void* memory, std::size_t) noexcept { release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { release(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { release(memory); }

namespace murik::test {
namespace {

constexpr std::size_t kGigabyte = std::size_t{1} << 30;
// A patch's own text, the working images and the reader's buffers take well below this.
constexpr std::size_t kFewMegabytes = 4u << 20;

// A patch whose line `line` (counted from 1) is `prefix` followed by `length` filler bytes,
// served as it is read, so that the test itself holds none of it.
class GiantLine final : public std::streambuf {
public:
    GiantLine(const std::string& patch, int line, const std::string& prefix, std::size_t length, char filler)
        : head_(firstLines(patch, line - 1) + prefix),
          tail_(patch.substr(firstLines(patch, line).size() - 1)),  // from the line's own line feed
          filler_(64 * 1024, filler),
          remaining_(length) {}

    bool fillerServed() const { return remaining_ == 0; }

protected:
    // The stream calls this when its current part is used up. The stage moves on before head or
    // tail is served, so the next call continues after it; the same filler block is served until
    // remaining_ is 0, 16384 times for a gigabyte.
    int_type underflow() override {
        for (;;) {
            switch (stage_) {
            case Stage::head:
                stage_ = Stage::filler;
                return serve(head_, head_.size());
            case Stage::filler:
                if (remaining_ > 0) {
                    const std::size_t size = std::min(filler_.size(), remaining_);
                    remaining_ -= size;
                    return serve(filler_, size);
                }
                stage_ = Stage::tail;
                break;
            case Stage::tail:
                stage_ = Stage::end;
                return serve(tail_, tail_.size());
            case Stage::end:
                return traits_type::eof();
            }
        }
    }

private:
    enum class Stage { head, filler, tail, end };

    // The part must not be empty, as its first byte is returned: the head has a prefix, the tail
    // starts with a line feed, and filler is served only while some remains.
    int_type serve(std::string& part, std::size_t size) {
        setg(part.data(), part.data(), part.data() + size);
        return traits_type::to_int_type(part[0]);
    }

    std::string head_;
    std::string tail_;
    std::string filler_;
    std::size_t remaining_;
    Stage stage_ = Stage::head;
};

struct Converted {
    ConversionResult result;
    ParameterImage image{};
    std::size_t mostBytes = 0;  // held at once during the conversion, beyond what was held before
};

Converted convertServed(std::streambuf& source) {
    static const ParameterImage defaults = makeDefaultImage();
    Converted converted;
    std::istream input(&source);
    RecordingSink diagnostics;
    // Starts the peak at what is held now, so that the defaults, built on the first call, and
    // earlier conversions do not count.
    const std::size_t before = heldBytes.load();
    mostBytes.store(before);
    converted.result = convertPatch(converted.image, defaults, input, {"giant.repatch", "out", "Giant", false}, diagnostics);
    converted.mostBytes = mostBytes.load() - before;
    return converted;
}

TEST(LineMemory, AGigabyteValueLineFailsAsNoNumberInTheMemoryOfASmallPatch) {
    const std::string patch = makePatch();
    // The line is digits from end to end, so a reader that parsed only a kept beginning would
    // report a whole number out of range, not the text expected below.
    GiantLine source(patch, 24, "12", kGigabyte, '3');  // field 6, the first whole number
    const Converted converted = convertServed(source);
    ASSERT_FALSE(converted.result.converted());
    EXPECT_EQ(converted.result.failure->text, "invalid stoi argument");
    EXPECT_EQ(converted.result.failure->field, 6);
    EXPECT_EQ(converted.result.failure->line, 24);
    EXPECT_EQ(converted.result.failure->reason, "line 24 is longer than 64 KB where a whole number belongs");
    EXPECT_LT(converted.mostBytes, kFewMegabytes);
    EXPECT_TRUE(source.fillerServed()) << "the whole line was read";
}

TEST(LineMemory, GiantLinesThatAreNeverParsedLeaveThePatchAsItWas) {
    const std::string patch = makePatch({{1, "false"}, {2, "true"}});
    const struct {
        const char* what;
        int line;
        std::string prefix;
    } cases[] = {
        {"a header line", 3, "header 3"},
        {"a field's opening line", 8, "\t{"},
        {"a switch's value line, read by its beginning", 9, "false"},
        {"a switch's value line without false", 12, "true"},
        {"a discarded number's value line", 3 * 372 + 6, "0.5"},
    };
    const ParameterImage expected = [&] {
        std::stringbuf text(patch);
        return convertServed(text).image;
    }();
    for (const auto& c : cases) {
        // A quarter of a gigabyte is still 64 times kFewMegabytes, so holding the line in memory
        // would show.
        GiantLine source(patch, c.line, c.prefix, kGigabyte / 4, ' ');
        const Converted converted = convertServed(source);
        EXPECT_TRUE(converted.result.converted()) << c.what;
        EXPECT_TRUE(converted.image == expected) << c.what;
        EXPECT_LT(converted.mostBytes, kFewMegabytes) << c.what;
        EXPECT_TRUE(source.fillerServed()) << c.what;
    }
}

// Each preset a run writes is digested: the message is read where it lies, and only the 64 hex
// digits are allocated.
TEST(DigestMemory, ADigestHoldsOnlyItsHexDigits) {
    const std::string message(1u << 20, 'a');
    const std::size_t before = heldBytes.load();
    mostBytes.store(before);
    const std::string digest = sha256(message);
    EXPECT_EQ(digest, "9bc1b2a288b26af7257a36277ae3816a7d4f16e89c1e7e77d0a5c48bad62b360");
    EXPECT_LE(mostBytes.load() - before, digest.size() + 1);
}

}  // namespace
}  // namespace murik::test
