// The buffered line reader against the stream reader it replaced, over any text served in any
// pieces and breaking off anywhere: every answer of every step must agree. The input holds
//   byte 0: the size of the pieces the text is served in (one of kPieces),
//   byte 1: whether reading breaks off (odd) and bytes 2-3 after how many bytes of the text,
//   bytes 4-7: the steps, two bits each (skip, next, a view kept across the step after it, the
//              middle of three lines as a view, as a patch's field is read),
//   then the text, where byte 0x01 and the byte after it stand for a run of 'x' as long as a
//   line may be, give or take a few bytes, so that short inputs reach the limit.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "convert/line_reader.h"
#include "fuzz_check.h"
#include "tests/support/line_reader_comparison.h"

namespace {

using murik::test::LineStep;

constexpr std::array<std::size_t, 10> kPieces = {1, 2, 3, 7, 64, 4096, 16384, murik::kLongestLine,
                                                 murik::kLongestLine + 1, 1 << 20};
constexpr std::size_t kHead = 8;
constexpr char kLongRun = '\x01';
constexpr int kLongRunsAtMost = 4;  // each a whole line's worth of bytes to read, twice

std::string textOf(const std::uint8_t* data, std::size_t size) {
    std::string text;
    int longRuns = 0;
    for (std::size_t at = 0; at < size; ++at) {
        const char byte = static_cast<char>(data[at]);
        if (byte == kLongRun && at + 1 < size && longRuns < kLongRunsAtMost) {
            ++longRuns;
            text.append(murik::kLongestLine - 4 + data[++at] % 8, 'x');
        } else {
            text += byte;
        }
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kHead) return 0;
    murik::test::ServedInput input;
    input.text = textOf(data + kHead, size - kHead);
    input.piece = kPieces[data[0] % kPieces.size()];
    if (data[1] % 2 == 1) input.breaksAfter = (data[2] | std::size_t{data[3]} << 8) % (input.text.size() + 2);
    const std::uint32_t bits = data[4] | std::uint32_t{data[5]} << 8 | std::uint32_t{data[6]} << 16 | std::uint32_t{data[7]} << 24;
    std::vector<LineStep> steps;
    const std::size_t lines = static_cast<std::size_t>(std::count(input.text.begin(), input.text.end(), '\n'));
    for (std::size_t k = 0; k < lines + 4; ++k) {
        const unsigned step = (bits >> (2 * (k % 16))) & 3u;
        steps.push_back(step == 1   ? LineStep::next
                        : step == 2 ? LineStep::nextView
                        : step == 3 ? LineStep::field
                                    : LineStep::skip);
    }
    const std::string disagreement = murik::test::firstDisagreement(input, steps);
    if (!disagreement.empty()) murik::fuzz::fail(disagreement);
    return 0;
}
