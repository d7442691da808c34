/*
 * Converts a patch and checks the result against the patch text itself. convertChecked runs
 * convertOnce and passes the outcome to checkOutcome, which splits the text with Lines and has the
 * functions above it parse each blamed value line again. For a patch without CR, a copy with CRLF
 * line ends is converted as well and both outcomes are compared. A broken rule ends in require or
 * fail with a message naming what was wrong.
 */
#include "conversion_invariants.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <sstream>

#include "convert/default_image.h"
#include "convert/field_map.h"
#include "convert/number_parse.h"
#include "fuzz_check.h"

namespace murik::fuzz {
namespace {

// Built on the first call and then shared, so each conversion starts from the same defaults.
const ParameterImage& defaults() {
    static const ParameterImage image = makeDefaultImage();
    return image;
}

// The lines as the line reader sees them: LF ends a line, a CR right before it is dropped, a
// last line without LF is still a line, and past the end every line is empty.
class Lines {
public:
    // "a\r\nb" gives the lines "a" and "b". A text that ends in LF gets no extra empty line after
    // it.
    explicit Lines(const std::string& text) {
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            if (end == std::string::npos) {
                // Without an LF behind it, a closing CR belongs to the line and is kept.
                lines_.push_back(text.substr(start));
                break;
            }
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines_.push_back(std::move(line));
            start = end + 1;
        }
    }

    // Line `number`, counted from 1.
    const std::string& operator[](int number) const {
        // Static because the operator returns a reference, which must outlive the call.
        static const std::string empty;
        return number >= 1 && static_cast<std::size_t>(number) <= lines_.size()
                   ? lines_[static_cast<std::size_t>(number - 1)]
                   : empty;
    }

private:
    std::vector<std::string> lines_;
};

// Fields count from 1 and the map from 0, so field 1 is entry 0. The lookup relies on fail not
// returning for a number outside the range.
const Field& fieldNumbered(int number) {
    if (number < 1 || number > kFieldCount) fail("field number " + std::to_string(number) + " outside 1 to 493");
    return fieldMap()[static_cast<std::size_t>(number - 1)];
}

bool readsInteger(const Field& field) {
    return field.reader == Reader::readInt || field.reader == Reader::readStepped ||
           field.reader == Reader::readClampedStep || field.reader == Reader::readChoice;
}

// A discarded float field is never parsed, so it cannot fail.
bool readsNumber(const Field& field) {
    return field.reader == Reader::readFloatValue || (field.reader == Reader::readFloat && field.target >= 0);
}

// Parses the value line again: the failure text is accepted only if parseInteger ends in the
// matching status for the same line.
void requireIntegerFailure(const std::string& text, const std::string& value) {
    const Parsed<std::int32_t> parsed = parseInteger(value);
    if (text == "invalid stoi argument") {
        require(parsed.status == ParseStatus::invalid, "'" + text + "' for the value line '" + value + "'");
    } else if (text == "stoi argument out of range") {
        require(parsed.status == ParseStatus::outOfRange, "'" + text + "' for the value line '" + value + "'");
    } else {
        fail("unknown failure of an integer field: " + text);
    }
}

void requireNumberFailure(const std::string& text, const std::string& value) {
    const Parsed<float> parsed = parseNumber(value);
    if (text == "invalid stof argument") {
        require(parsed.status == ParseStatus::invalid, "'" + text + "' for the value line '" + value + "'");
    } else if (text == "stof argument out of range") {
        require(parsed.status == ParseStatus::outOfRange, "'" + text + "' for the value line '" + value + "'");
    } else {
        fail("unknown failure of a number field: " + text);
    }
}

// The value must parse, lie outside 0 to 23, and be quoted in the text: for 24 that is "group
// selector 24 outside 0 to 23".
void requireSelectorFailure(const std::string& text, const std::string& value) {
    const Parsed<std::int32_t> parsed = parseInteger(value);
    require(parsed.status == ParseStatus::ok, "selector failure '" + text + "' for an unreadable value");
    require(parsed.value < 0 || parsed.value > 23, "selector " + std::to_string(parsed.value) + " refused");
    require(text == "group selector " + std::to_string(parsed.value) + " outside 0 to 23",
            "selector failure text: " + text);
}

void requireFailureAtItsField(const ConversionFailure& failure, const Lines& lines) {
    const Field& field = fieldNumbered(failure.field);
    require(failure.line == 3 * failure.field + 6, "failure line " + std::to_string(failure.line) +
                                                       " for field " + std::to_string(failure.field));
    const std::string& value = lines[failure.line];
    // A selector is also a readInt field and can fail as a plain integer too, so the text decides
    // which check applies, and it is looked at first.
    const bool selectorText = failure.text.rfind("group selector ", 0) == 0;
    if (selectorText) {
        require(field.reader == Reader::readInt && field.slot == Slot::selector,
                "selector failure at field " + std::to_string(failure.field));
        requireSelectorFailure(failure.text, value);
    } else if (readsInteger(field)) {
        requireIntegerFailure(failure.text, value);
    } else if (readsNumber(field)) {
        requireNumberFailure(failure.text, value);
    } else {
        // What is left here are readers that parse no number, and float fields that are discarded.
        fail("field " + std::to_string(failure.field) + " cannot fail but failed: " + failure.text);
    }
}

void requireDiagnosticAtItsField(const Diagnostic& diagnostic, const Lines& lines) {
    const Field& field = fieldNumbered(diagnostic.field);
    const std::string at = "diagnostic " + std::to_string(diagnostic.code) + " at field " + std::to_string(diagnostic.field);
    if (diagnostic.line != 3 * diagnostic.field + 6) fail(at + " names line " + std::to_string(diagnostic.line));
    // Code 1 can come only from a clamped step and code 2 only from a stepped field that has a
    // target; any other code is refused.
    const bool raisedThere = diagnostic.code == 1   ? field.reader == Reader::readClampedStep
                             : diagnostic.code == 2 ? field.reader == Reader::readStepped && field.target >= 0
                                                    : false;
    if (!raisedThere) fail(at + ", which cannot raise it");
    if (diagnostic.value != lines[diagnostic.line]) fail(at + " quotes '" + diagnostic.value + "', not its value line");
    // what the report says of it: the number read, outside the range it names
    if (diagnostic.number != parseInteger(diagnostic.value).value) fail(at + " names another number than its line");
    // Both ends are legal values: with a top of 63, a diagnostic for 63 is wrong, while one for 64
    // or -1 is right.
    if (diagnostic.number >= 0 && diagnostic.number <= diagnostic.top)
        fail(at + ": " + std::to_string(diagnostic.number) + " lies within 0 to " + std::to_string(diagnostic.top));
}

// "a\nb" becomes "a\r\nb". The reserve covers the worst case, a patch made of LF alone, which
// doubles in size.
std::string withCrlf(const std::string& patch) {
    std::string crlf;
    crlf.reserve(patch.size() * 2);
    for (const char c : patch) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

// Compares bit patterns because == would call a NaN different from itself and would take 0 and -0
// for the same.
bool sameBits(const ParameterImage& a, const ParameterImage& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    return true;
}

// The order counts as well, since entries are compared position by position.
bool sameDiagnostics(const std::vector<Diagnostic>& a, const std::vector<Diagnostic>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].code != b[i].code || a[i].field != b[i].field || a[i].line != b[i].line || a[i].value != b[i].value)
            return false;
    return true;
}

// Stream, sink and image are new for each call, so nothing carries over from one conversion to the
// next.
Outcome convertOnce(const std::string& patch, const ConversionJob& job) {
    Outcome outcome;
    CheckingSink sink;
    std::istringstream stream(patch);
    outcome.result = convertPatch(outcome.image, defaults(), stream, job, sink);
    outcome.diagnostics = std::move(sink.received);
    return outcome;
}

void checkOutcome(const Outcome& outcome, const std::string& patch) {
    const Lines lines(patch);
    // Fields start at 1, so 0 lets any first diagnostic pass. The comparison below is strict,
    // which also rules out two diagnostics for the same field.
    int lastField = 0;
    for (const Diagnostic& diagnostic : outcome.diagnostics) {
        requireDiagnosticAtItsField(diagnostic, lines);
        if (diagnostic.field <= lastField) fail("diagnostics out of field order");
        lastField = diagnostic.field;
    }
    // Diagnostics are checked before this return because a patch that converts can raise them too.
    if (outcome.result.converted()) return;
    const ConversionFailure& failure = *outcome.result.failure;
    require(!failure.reason.empty(), "a failure without a reason in words: " + failure.text);
    // A preset that could not be written is blamed on no field, nor is a patch without a line;
    // everything else on its own.
    if (failure.text.rfind("could not write ", 0) == 0) {
        require(failure.field == 0 && failure.line == 0, "a write failure names a field");
        return;
    }
    if (patch.empty()) {
        require(failure.field == 0 && failure.line == 0 && failure.reason == "the patch is empty",
                "an empty patch blamed on field " + std::to_string(failure.field));
        return;
    }
    requireFailureAtItsField(failure, lines);
    // The diagnostics are in field order by now, so the last one stands for them all. With none,
    // lastField is 0 and this holds.
    require(lastField <= failure.field, "a diagnostic after the failing field");
}

}  // namespace

void CheckingSink::diagnostic(const Diagnostic& diagnostic) { received.push_back(diagnostic); }

Outcome convertChecked(const std::string& patch, const ConversionJob& job) {
    Outcome outcome = convertOnce(patch, job);
    checkOutcome(outcome, patch);
    // Adding a CR to a line that already ends in CRLF would give "\r\r\n". The reader drops just
    // one of the two, so the value line would really differ.
    if (patch.find('\r') != std::string::npos) return outcome;

    ConversionJob check = job;
    // The second run must not write, or it could replace the preset that the first run produced.
    check.writePreset = false;
    const Outcome crlf = convertOnce(withCrlf(patch), check);
    // The second run writes nothing, so a write failure cannot show up in it and the two results
    // are not compared. An empty patch also has field 0 and is left out the same way.
    const bool writeFailed = !outcome.result.converted() && outcome.result.failure->field == 0;
    if (!writeFailed) {
        require(crlf.result.converted() == outcome.result.converted(), "CRLF line ends change the outcome");
        if (!outcome.result.converted())
            require(crlf.result.failure->text == outcome.result.failure->text &&
                        crlf.result.failure->field == outcome.result.failure->field &&
                        crlf.result.failure->line == outcome.result.failure->line,
                    "CRLF line ends change the failure");
    }
    // Compared after a failure too: both runs must have filled the image equally far when they
    // stopped.
    require(sameBits(crlf.image, outcome.image), "CRLF line ends change the image");
    require(sameDiagnostics(crlf.diagnostics, outcome.diagnostics), "CRLF line ends change the diagnostics");
    return outcome;
}

}  // namespace murik::fuzz
