/*
 * Walks a patch one three-line field at a time and turns value lines into floats of the parameter
 * image. Each public read method calls readField first, which sets the value, its cut flag and the
 * field count that the parsing, diagnostic and failure helpers then rely on. A number that cannot
 * be parsed ends the conversion with a PatchFailure, while a step that does not survive storage is
 * only reported and stays in the image. skipHeader must run before the first read, since
 * valueLine() counts the header in.
 */
#include "convert/patch_reader.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "convert/number_parse.h"
#include "convert/single_precision.h"
#include "convert/translation_tables.h"

namespace murik {
namespace {

// Given by its bits as the float nearest to 1/96; multiplying by it can round differently from
// dividing by 96.
constexpr float kOneIn96 = fromBits(0x3C2AAAABu);
constexpr float kOneIn48 = fromBits(0x3CAAAAABu);

}  // namespace

PatchFailure::PatchFailure(const std::string& text, int field, int line, std::string reason)
    : std::runtime_error(text), field_(field), line_(line), reason_(std::move(reason)) {}

PatchReader::PatchReader(std::istream& patch, ParameterImage& image, DiagnosticSink& diagnostics)
    : lines_(patch), image_(image), diagnostics_(diagnostics) {}

void PatchReader::skipHeader() {
    for (int i = 0; i < kHeaderLines; ++i) lines_.skip();
}

void PatchReader::readField() {
    valueThere_ = lines_.middleOfThree(value_);
    valueCut_ = lines_.lastLineCut();
    // Counted before the check below, so that a failure names the field being read, not the one
    // before.
    ++field_;
    // Lines past a read error would read empty and fail as a bad value; say what happened.
    if (lines_.brokeOff()) fail("the patch could not be read to its end", readBrokeOffReason(lines_.linesRead()));
}

void PatchReader::fail(const std::string& text, std::string reason) const {
    throw PatchFailure(text, field_, valueLine(), std::move(reason));
}

void PatchReader::failParse(const std::string& text, ValueProblem problem) const {
    // a file without a line has no field or line to point at
    if (lines_.linesRead() == 0) throw PatchFailure(text, 0, 0, endedReason(0, field_));
    // The length comes first as the reason, because value_ holds just the beginning of such a
    // line.
    if (valueCut_) fail(text, longLineReason(problem, valueLine()));
    fail(text, valueThere_ ? valueReason(problem, valueLine(), value_) : endedReason(lines_.linesRead(), field_));
}

// A number line longer than any number is none, whatever its first bytes hold.
std::int32_t PatchReader::parsedInteger() const {
    if (valueCut_) failParse("invalid stoi argument", ValueProblem::notAWholeNumber);
    const Parsed<std::int32_t> parsed = parseInteger(value_);
    if (parsed.status == ParseStatus::invalid) failParse("invalid stoi argument", ValueProblem::notAWholeNumber);
    if (parsed.status == ParseStatus::outOfRange)
        failParse("stoi argument out of range", ValueProblem::wholeNumberOutOfRange);
    return parsed.value;
}

float PatchReader::parsedNumber() const {
    if (valueCut_) failParse("invalid stof argument", ValueProblem::notANumber);
    const Parsed<float> parsed = parseNumber(value_);
    if (parsed.status == ParseStatus::invalid) failParse("invalid stof argument", ValueProblem::notANumber);
    if (parsed.status == ParseStatus::outOfRange) failParse("stof argument out of range", ValueProblem::numberOutOfRange);
    return parsed.value;
}

// Index -1 must be dropped before this call: cast to std::size_t it would lie far past the array.
void PatchReader::store(int index, float value) { image_[static_cast<std::size_t>(index)] = value; }

void PatchReader::diagnose(int code, std::int32_t n, std::int64_t top) {
    // value_ is a view into the line reader's bytes, so the diagnostic gets its own copy of the
    // text.
    diagnostics_.diagnostic({code, field_, valueLine(), std::string(value_), n, static_cast<int>(top)});
}

void PatchReader::readSwitch(int index) {
    readField();
    if (index < 0) return;
    store(index, value_.find("false") == std::string_view::npos ? 1.0f : 0.0f);
}

std::int32_t PatchReader::readInt() {
    readField();
    return parsedInteger();
}

void PatchReader::readStepped(int index, float divisor) {
    readField();
    const std::int32_t n = parsedInteger();
    if (index < 0) return;
    const float value = (static_cast<float>(n) + kTenth) / divisor;
    store(index, value);
    // The highest step, 4 for divisor 4. There n = 3 is stored as 3.1 / 4 = 0.775 and comes back
    // as 3.2, truncated to 3.
    const std::int64_t top = truncated(divisor + 1.0f) - 1;
    // Far below zero the value reads back as itself, since 0.1 is lost in the float's
    // precision; such a value still lies outside its steps.
    const bool outside = n < 0 || n > top;
    if (outside || std::min(truncated(value * divisor + kTenth), top) != n) diagnose(2, n, top);
}

void PatchReader::readClampedStep(int index, int steps) {
    readField();
    const std::int32_t n = parsedInteger();
    float value = (static_cast<float>(n) + kTenth) * (steps == 96 ? kOneIn96 : kOneIn48);
    if (!(value >= 0.0f))
        value = 0.0f;
    else if (value > 1.0f)
        value = 1.0f;
    store(index, value);
    // With 96 steps, n = 96 is clamped to 1.0 and still comes back as 96, while 97 also gives 96
    // and is reported.
    if (truncated(value * static_cast<float>(steps)) != n) diagnose(1, n, steps);
}

void PatchReader::readChoice(int index) {
    readField();
    store(index, choiceParameter(parsedInteger()));
}

void PatchReader::readFloat(int index) {
    readField();
    if (index < 0) return;
    store(index, parsedNumber());
}

float PatchReader::readFloatValue() {
    readField();
    return parsedNumber();
}

}  // namespace murik
