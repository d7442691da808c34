#pragma once
// Splits a patch into lines, strictly forwards.

#include <istream>
#include <string>

namespace murik {

// A line feed ends a line and a carriage return right before it is dropped; a last line without
// a line feed is still a line. Once a read meets the end of the input, every later line reads
// empty and the reader never recovers, so a short file cannot shift the fields after it.
class LineReader {
public:
    // A stream that is already failed (a file that did not open) reads as empty lines only.
    explicit LineReader(std::istream& input);

    // Reads the next line into `line`; false (and `line` empty) once past the end.
    bool next(std::string& line);

    // Reads the next line and drops it, however long it is.
    void skip();

    // True once the input broke off with an error (a read that failed, or no memory left for a
    // line) rather than reaching its end.
    bool brokeOff() const { return input_.bad(); }

    // The lines that were there so far, read or skipped; once past the end, the file's lines.
    int linesRead() const { return linesRead_; }

private:
    std::istream& input_;
    bool ended_;
    int linesRead_ = 0;
};

}  // namespace murik
