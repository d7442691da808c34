#pragma once
// The reader kinds: each consumes exactly one three-line patch field (opening line, value line,
// closing line), so the position in the file never depends on the values read. Index -1 reads
// a field and discards it.

#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "convert/conversion.h"
#include "convert/failure_reasons.h"
#include "convert/field_map.h"
#include "convert/line_reader.h"
#include "convert/parameter_image.h"

namespace murik {

inline constexpr int kHeaderLines = 7;
inline constexpr int kCompletePatchLines = kHeaderLines + 3 * kFieldCount;  // whatever follows is never read

// Ends the conversion of one file at the field that could not be read.
class PatchFailure : public std::runtime_error {
public:
    PatchFailure(const std::string& text, int field, int line, std::string reason = {});
    int field() const { return field_; }
    int line() const { return line_; }
    const std::string& reason() const { return reason_; }  // in plain words; empty where the text says it

private:
    int field_;
    int line_;
    std::string reason_;
};

class PatchReader {
public:
    PatchReader(std::istream& patch, ParameterImage& image, DiagnosticSink& diagnostics);

    void skipHeader();  // the 7 header lines, never examined

    // Stores 0.0 when the value line holds "false" anywhere (case-sensitive), else 1.0; of a
    // line longer than kLongestLine only its first kLongestLine bytes are looked at. A number
    // field's line of that length fails as no number.
    void readSwitch(int index);
    std::int32_t readInt();
    // Stores (n + 0.1) / divisor, unclamped; diagnostic 2 when n does not come back from it.
    // The integer is parsed even when discarded.
    void readStepped(int index, float divisor);
    // Stores (n + 0.1) x 1/steps clamped to 0..1; diagnostic 1 when n does not come back.
    // steps is 96 or 48; index is never -1.
    void readClampedStep(int index, int steps);
    // Stores the integer translated through the choice remap; index is never -1.
    void readChoice(int index);
    // Stores the number unchanged; a discarded float field is not parsed at all.
    void readFloat(int index);
    float readFloatValue();

    // The last field read, counted from 1, and the line its value stood on (3k + 6 for field k).
    int field() const { return field_; }
    int valueLine() const { return 3 * field_ + 6; }

    // Ends the conversion at the last field read.
    [[noreturn]] void fail(const std::string& text, std::string reason = {}) const;

private:
    void readField();
    [[noreturn]] void failParse(const std::string& text, ValueProblem problem) const;
    std::int32_t parsedInteger() const;
    float parsedNumber() const;
    void store(int index, float value);
    void diagnose(int code, std::int32_t n, std::int64_t top);

    LineReader lines_;
    ParameterImage& image_;
    DiagnosticSink& diagnostics_;
    std::string_view value_;   // the value line of the last field read, in the line reader's bytes
    bool valueThere_ = false;  // false: the file had ended before it
    bool valueCut_ = false;    // longer than kLongestLine: value_ holds only its beginning
    int field_ = 0;
};

}  // namespace murik
