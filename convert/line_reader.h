#pragma once
// Splits a patch into lines, strictly forwards.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "convert/line_feed_bits.h"

namespace murik {

// No line is held beyond this many bytes (its carriage return and line feed not counted).
inline constexpr std::size_t kLongestLine = 64 * 1024;

// A line feed ends a line and a carriage return right before it is dropped; a last line without
// a line feed is still a line. Once a read meets the end of the input, every later line reads
// empty and the reader never recovers, so a short file cannot shift the fields after it. A line
// of any length is read in bounded memory: past kLongestLine bytes the rest streams by unheld.
//
// The input's bytes are taken a buffer at a time (as many as its stream buffer holds) into one
// buffer of its own, where lines are found by memchr, or three short ones together by the bits
// of their line feeds; the input is asked for more only when a line goes on past what was
// taken, so a read error is met where a line-by-line read meets it.
class LineReader {
public:
    // A stream that is already failed (a file that did not open) reads as empty lines only.
    explicit LineReader(std::istream& input);

    // Reads the next line into `line`; false (and `line` empty) once past the end. A longer line
    // gives its first kLongestLine bytes, and lastLineCut() tells so.
    bool next(std::string& line);
    // The same without a copy: `line` shows the reader's own bytes until the next call of next().
    bool next(std::string_view& line);

    // True when the line that next() gave last was longer than kLongestLine bytes.
    bool lastLineCut() const { return cut_; }

    // Reads the next line and drops it, however long it is.
    void skip();

    // Skips a line, reads the next into `line` as next() does and skips the one after: the same
    // as skip(), next(line), skip(), in one pass where all three are short and at hand. Inline,
    // as it reads almost every field of a patch.
    bool middleOfThree(std::string_view& line) {
        if (!ended_ && middleOfThreeHeld(line)) return true;
        return middleOfThreeApart(line);
    }

    // True once the input broke off with an error (a read that failed, or no memory left for a
    // line) rather than reaching its end.
    bool brokeOff() const { return input_.bad(); }

    // The lines that were there so far, read or skipped; once past the end, the file's lines.
    int linesRead() const { return linesRead_; }

private:
    // Appends the input's next bytes to what is held, leaving the line next() gave last where it
    // is; false once the input ended or broke off.
    bool takeMore();
    // The line feed that ends the next line, looked for among its first kLookedAt bytes and
    // taking more as needed; null when those bytes hold none or the input ended first (then
    // inputEnded is set).
    const char* lineFeedAhead(bool& inputEnded);
    // Drops bytes through the next line feed; true when there was any byte to drop. Sets ended_
    // when the input ended or broke off first.
    bool dropThroughLineFeed();
    // The three lines of middleOfThree() among the bytes held, when they are short: false when
    // they are not, and then nothing changed.
    bool middleOfThreeHeld(std::string_view& line);
    // The same a line at a time, for any lines.
    bool middleOfThreeApart(std::string_view& line);
    std::size_t heldBytes() const { return end_ - begin_; }

    std::istream& input_;
    bool ended_;
    bool cut_ = false;
    int linesRead_ = 0;
    std::unique_ptr<char[]> bytes_;  // what was taken from the input and not yet read
    std::size_t begin_ = 0;          // the first byte not yet read
    std::size_t end_ = 0;            // past the last byte taken
    std::size_t givenBegin_ = 0;     // the bytes of the line next() gave last, when they are
    std::size_t givenEnd_ = 0;       // in the buffer (else both 0)
    std::string cutLine_;            // the beginning of the last line, when it was cut
};

inline bool LineReader::middleOfThreeHeld(std::string_view& line) {
    if (heldBytes() < kLineFeedBitsSpan) return false;
    const char* const from = bytes_.get() + begin_;
    std::uint32_t feeds = lineFeedBits(from);
    // the offset of the first line feed left, which is then taken off
    const auto takeFirst = [&feeds](std::size_t& offset) {
        if (feeds == 0) return false;
        offset = static_cast<std::size_t>(std::countr_zero(feeds));
        feeds &= feeds - 1;
        return true;
    };
    std::size_t openingEnd = 0;
    std::size_t middleEnd = 0;
    std::size_t closingEnd = 0;
    if (!takeFirst(openingEnd) || !takeFirst(middleEnd) || !takeFirst(closingEnd)) return false;
    const std::size_t length = middleEnd - openingEnd - 1;
    const bool carriageReturn = length > 0 && from[middleEnd - 1] == '\r';
    line = {from + openingEnd + 1, length - (carriageReturn ? 1 : 0)};
    cut_ = false;
    givenBegin_ = begin_ + openingEnd + 1;
    givenEnd_ = givenBegin_ + line.size();
    begin_ += closingEnd + 1;
    linesRead_ += 3;
    return true;
}

}  // namespace murik
