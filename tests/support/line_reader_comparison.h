#pragma once
// The line reader against the reader it replaced (tests/support/streamed_line_reader.h): both
// read one text served the same way and take the same steps, and every answer must agree.

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace murik::test {

// What a step of the read does: skip a line, read one as a copy, read one as a view of the
// reader's own bytes (which must still show the line after the step that follows), or read the
// middle one of three as a view, as a patch's field is read (the reference skips, reads, skips).
enum class LineStep { skip, next, nextView, field };

struct ServedInput {
    std::string text;
    std::size_t piece = 1;                  // bytes the input has at hand at a time (at least 1)
    std::optional<std::size_t> breaksAfter;  // reading breaks off with an error after these bytes
};

// Where the readers first disagree, in words (the step, what each said); empty when they agree
// at every step and on the lines and state after the last.
std::string firstDisagreement(const ServedInput& input, std::span<const LineStep> steps);

}  // namespace murik::test
