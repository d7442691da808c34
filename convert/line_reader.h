#pragma once
// Splits a patch into lines, strictly forwards.

#include <cstddef>
#include <istream>
#include <memory>
#include <string>

namespace murik {

// No line is held beyond this many bytes (its carriage return and line feed not counted).
inline constexpr std::size_t kLongestLine = 64 * 1024;

// A line feed ends a line and a carriage return right before it is dropped; a last line without
// a line feed is still a line. Once a read meets the end of the input, every later line reads
// empty and the reader never recovers, so a short file cannot shift the fields after it. A line
// of any length is read in bounded memory: past kLongestLine bytes the rest streams by unheld.
class LineReader {
public:
    // A stream that is already failed (a file that did not open) reads as empty lines only.
    explicit LineReader(std::istream& input);

    // Reads the next line into `line`; false (and `line` empty) once past the end. A longer line
    // gives its first kLongestLine bytes, and lastLineCut() tells so.
    bool next(std::string& line);

    // True when the line that next() gave last was longer than kLongestLine bytes.
    bool lastLineCut() const { return cut_; }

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
    bool cut_ = false;
    int linesRead_ = 0;
    std::unique_ptr<char[]> held_;  // room for kLongestLine bytes, a carriage return and the terminator
};

}  // namespace murik
