#include "tests/support/streamed_line_reader.h"

#include <limits>

namespace murik::test {

StreamedLineReader::StreamedLineReader(std::istream& input) : input_(input), ended_(!input) {}

bool StreamedLineReader::next(std::string& line) {
    line.clear();
    cut_ = false;
    if (ended_) return false;
    constexpr std::size_t kHeld = kLongestLine + 2;
    if (!held_) held_ = std::make_unique_for_overwrite<char[]>(kHeld);  // getline writes what is read
    input_.getline(held_.get(), static_cast<std::streamsize>(kHeld));
    const std::streamsize extracted = input_.gcount();
    if (input_.bad() || (extracted == 0 && !input_.good())) {
        ended_ = true;
        return false;
    }
    ++linesRead_;
    const bool full = input_.fail() && !input_.eof();
    if (input_.eof()) {
        // No line feed followed, so a carriage return here is part of the line.
        ended_ = true;
        line.assign(held_.get(), static_cast<std::size_t>(extracted));
    } else if (full) {
        // The buffer filled before the line ended: the rest goes by unheld.
        input_.clear();
        input_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        if (!input_.good()) ended_ = true;
        line.assign(held_.get(), kLongestLine);
        cut_ = true;
        return true;
    } else {
        line.assign(held_.get(), static_cast<std::size_t>(extracted - 1));  // the line feed is not stored
        if (!line.empty() && line.back() == '\r') line.pop_back();
    }
    if (line.size() > kLongestLine) {
        line.resize(kLongestLine);
        cut_ = true;
    }
    return true;
}

void StreamedLineReader::skip() {
    if (ended_) return;
    input_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    if (input_.gcount() > 0) ++linesRead_;  // a last line without a line feed is a line too
    if (!input_.good()) ended_ = true;
}

}  // namespace murik::test
