/*
 * Runs two line readers over separate but equally served copies of one text, step by step, and
 * describes the first difference in words. After each step it compares whether a line was there,
 * the line itself, and then the state: cut flag, line count and broken-off flag. A line given as a
 * view is copied at once, so that a later change of the bytes behind it can be noticed.
 */
#include "tests/support/line_reader_comparison.h"

#include <algorithm>
#include <stdexcept>
#include <streambuf>
#include <string_view>

#include "convert/line_reader.h"
#include "tests/support/streamed_line_reader.h"

namespace murik::test {
namespace {

// Serves the text a piece at a time; past breaksAfter bytes, a read fails as a failing disk's does.
class ServedText final : public std::streambuf {
public:
    // A piece of 0 becomes 1, as otherwise no read would advance, and a break beyond the text is
    // drawn back to its end, where it still fails instead of ending normally. With 10 bytes, piece
    // 4 and a break after 6, the reads give 4 bytes, then 2, then the error.
    explicit ServedText(const ServedInput& input)
        : text_(input.text), piece_(std::max<std::size_t>(input.piece, 1)),
          end_(std::min(input.breaksAfter.value_or(text_.size()), text_.size())), breaks_(input.breaksAfter.has_value()) {}

protected:
    int_type underflow() override {
        if (served_ == end_) {
            // The istream's getline and ignore catch this and set badbit, which is how the
            // reference reader comes to report that it broke off.
            if (breaks_) throw std::runtime_error("device error");
            return traits_type::eof();
        }
        char* const from = text_.data() + served_;
        served_ = std::min(served_ + piece_, end_);
        setg(from, from, text_.data() + served_);
        return traits_type::to_int_type(*from);
    }

private:
    std::string text_;
    std::size_t piece_;
    std::size_t end_;
    bool breaks_;
    std::size_t served_ = 0;
};

std::string shown(std::string_view line) {
    std::string text = line.size() > 40 ? std::string(line.substr(0, 40)) + "... (" + std::to_string(line.size()) + " bytes)"
                                        : std::string(line);
    return "'" + text + "'";
}

// A template because the two readers share member names but no base class.
template <typename Reader>
std::string stateOf(const Reader& reader) {
    return "cut " + std::to_string(reader.lastLineCut()) + ", lines " + std::to_string(reader.linesRead()) +
           ", broke off " + std::to_string(reader.brokeOff());
}

}  // namespace

std::string firstDisagreement(const ServedInput& input, std::span<const LineStep> steps) {
    ServedText oldText(input);
    ServedText newText(input);
    std::istream oldStream(&oldText);
    std::istream newStream(&newText);
    StreamedLineReader before(oldStream);
    LineReader now(newStream);
    std::string oldLine;
    std::string newLine;
    std::string_view view;
    std::string viewed;  // what the view showed when it was given
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const std::string where = "step " + std::to_string(k) + ": ";
        // A skip answers nothing, so both stay true and the step is judged by the state alone.
        bool oldThere = true;
        bool newThere = true;
        switch (steps[k]) {
        case LineStep::skip:
            before.skip();
            now.skip();
            break;
        case LineStep::next:
            oldThere = before.next(oldLine);
            newThere = now.next(newLine);
            break;
        case LineStep::nextView:
            oldThere = before.next(oldLine);
            newThere = now.next(view);
            newLine = viewed = std::string(view);
            break;
        case LineStep::field:
            // The reference has no call for a field, so it skips the line before and the line
            // after. Its skip leaves the cut flag alone, so the flag still tells of the middle
            // line when the states are compared.
            before.skip();
            oldThere = before.next(oldLine);
            before.skip();
            newThere = now.middleOfThree(view);
            newLine = viewed = std::string(view);
            break;
        }
        if (oldThere != newThere) return where + "a line was there for one reader only";
        if (steps[k] != LineStep::skip && oldLine != newLine) return where + "lines " + shown(oldLine) + " and " + shown(newLine);
        if (stateOf(before) != stateOf(now)) return where + stateOf(before) + " against " + stateOf(now);
        // Checked only when the step after a view is a skip: the other steps read a new line, and
        // two of them replace the view itself.
        const bool viewKept = k > 0 && (steps[k - 1] == LineStep::nextView || steps[k - 1] == LineStep::field);
        if (viewKept && steps[k] == LineStep::skip && view != viewed)
            return where + "the line viewed before changed to " + shown(view);
    }
    return {};
}

}  // namespace murik::test
