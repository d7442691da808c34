#include "convert/line_reader.h"

#include <algorithm>
#include <cstring>

namespace murik {
namespace {

// A line of kLongestLine + 1 bytes is held whole, as its last byte may be a carriage return to
// drop; the byte after it tells whether it ends there.
constexpr std::size_t kLookedAt = kLongestLine + 2;
// Room for the bytes looked at and what one read of a file brings beside them.
constexpr std::size_t kRoom = kLookedAt + 16 * 1024;

using Traits = std::istream::traits_type;

}  // namespace

LineReader::LineReader(std::istream& input)
    : input_(input), ended_(!input), bytes_(std::make_unique_for_overwrite<char[]>(kRoom)) {}

bool LineReader::takeMore() {
    if (heldBytes() == 0) {
        // the larger room beside the line given last, which the caller may still be looking at
        begin_ = end_ = kRoom - givenEnd_ >= givenBegin_ ? givenEnd_ : 0;
    } else {
        // only next() holds bytes here, and it has taken back the line it gave before
        std::memmove(bytes_.get(), bytes_.get() + begin_, heldBytes());
        end_ -= begin_;
        begin_ = 0;
    }
    // peek waits for the input's next bytes; a read that fails leaves the stream bad
    if (Traits::eq_int_type(input_.peek(), Traits::eof())) return false;
    char* const room = bytes_.get() + end_;
    const std::size_t roomEnd = end_ < givenBegin_ ? givenBegin_ : kRoom;
    std::streamsize taken = input_.readsome(room, static_cast<std::streamsize>(roomEnd - end_));
    if (taken == 0) taken = input_.read(room, 1).gcount();  // a stream buffer that holds no bytes at hand
    end_ += static_cast<std::size_t>(taken);
    return taken > 0;
}

bool LineReader::dropThroughLineFeed() {
    bool dropped = false;
    for (;;) {
        const char* const from = bytes_.get() + begin_;
        if (const void* feed = std::memchr(from, '\n', heldBytes())) {
            begin_ += static_cast<std::size_t>(static_cast<const char*>(feed) - from) + 1;
            return true;
        }
        dropped = dropped || heldBytes() > 0;
        begin_ = end_;
        if (!takeMore()) {
            ended_ = true;
            return dropped;
        }
    }
}

const char* LineReader::lineFeedAhead(bool& inputEnded) {
    inputEnded = false;
    for (std::size_t looked = 0;;) {
        const std::size_t held = std::min(heldBytes(), kLookedAt);
        const void* feed = std::memchr(bytes_.get() + begin_ + looked, '\n', held - looked);
        if (feed != nullptr) return static_cast<const char*>(feed);
        if (held == kLookedAt) return nullptr;
        looked = held;
        if (!takeMore()) {
            inputEnded = true;
            return nullptr;
        }
    }
}

bool LineReader::next(std::string& line) {
    std::string_view view;
    const bool there = next(view);
    line.assign(view);
    return there;
}

bool LineReader::next(std::string_view& line) {
    line = {};
    cut_ = false;
    givenBegin_ = givenEnd_ = 0;
    if (ended_) return false;
    bool inputEnded = false;
    const char* const feed = lineFeedAhead(inputEnded);
    if (inputEnded && (input_.bad() || heldBytes() == 0)) {
        // what came before a failed read is no line
        ended_ = true;
        return false;
    }
    ++linesRead_;
    const char* const start = bytes_.get() + begin_;
    if (feed != nullptr) {
        const std::size_t length = static_cast<std::size_t>(feed - start);
        const bool carriageReturn = length > 0 && start[length - 1] == '\r';
        line = {start, length - (carriageReturn ? 1 : 0)};
        begin_ += length + 1;
    } else if (!inputEnded) {
        // kLookedAt bytes without a line feed: the rest goes by unheld, through the buffer
        cutLine_.assign(start, kLongestLine);
        line = cutLine_;
        begin_ += kLongestLine;
        dropThroughLineFeed();
        cut_ = true;
        return true;
    } else {
        // No line feed followed, so a carriage return here is part of the line.
        ended_ = true;
        line = {start, heldBytes()};
        begin_ = end_;
    }
    if (line.size() > kLongestLine) {
        line = line.substr(0, kLongestLine);
        cut_ = true;
    }
    givenBegin_ = static_cast<std::size_t>(line.data() - bytes_.get());
    givenEnd_ = givenBegin_ + line.size();
    return true;
}

void LineReader::skip() {
    if (ended_) return;
    if (dropThroughLineFeed()) ++linesRead_;  // a last line without a line feed is a line too
}

bool LineReader::middleOfThreeApart(std::string_view& line) {
    skip();
    const bool there = next(line);
    skip();
    return there;
}

}  // namespace murik
