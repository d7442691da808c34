#include "convert/line_reader.h"

#include <limits>

namespace murik {

LineReader::LineReader(std::istream& input) : input_(input), ended_(!input) {}

bool LineReader::next(std::string& line) {
    line.clear();
    if (ended_) return false;
    std::getline(input_, line);
    if (input_.fail()) {
        ended_ = true;
        line.clear();
        return false;
    }
    ++linesRead_;
    if (input_.eof()) {
        // No line feed followed, so a carriage return here is part of the line.
        ended_ = true;
        return true;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void LineReader::skip() {
    if (ended_) return;
    input_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    if (input_.gcount() > 0) ++linesRead_;  // a last line without a line feed is a line too
    if (!input_.good()) ended_ = true;
}

}  // namespace murik
