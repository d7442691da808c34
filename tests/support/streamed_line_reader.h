#pragma once
// The line reader as it was before it took the input a buffer at a time: std::istream's getline
// and ignore, a line at a time. The buffered reader must split every input as this one does,
// however the input is served and wherever it breaks off.

#include <istream>
#include <memory>
#include <string>

#include "convert/line_reader.h"

namespace murik::test {

// The interface and every rule of murik::LineReader.
class StreamedLineReader {
public:
    explicit StreamedLineReader(std::istream& input);

    bool next(std::string& line);
    bool lastLineCut() const { return cut_; }
    void skip();
    bool brokeOff() const { return input_.bad(); }
    int linesRead() const { return linesRead_; }

private:
    std::istream& input_;
    bool ended_;
    bool cut_ = false;
    int linesRead_ = 0;
    std::unique_ptr<char[]> held_;  // room for kLongestLine bytes, a carriage return and the terminator
};

}  // namespace murik::test
