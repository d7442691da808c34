/*
 * Builds the report's sentence for a step outside its range. outOfRangeWords joins two halves:
 * asItStood tells what the patch held, and stored what the preset holds, with a clamped number
 * coming from storedNumber. The wording relies on the number lying outside the range, as whatever
 * is not above the top is told as below the bottom.
 */
#include "convert/diagnostic_words.h"

#include <algorithm>

#include "convert/failure_reasons.h"

namespace murik {
namespace {

std::string_view trimmed(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

std::string asItStood(const Diagnostic& diagnostic) {
    const std::string number = std::to_string(diagnostic.number);
    // White space around the number is no difference, but "007" is not "7" and so is quoted.
    if (trimmed(diagnostic.value) == number) return number + " is";
    return quotedValue(diagnostic.value) + " reads as " + number + ",";
}

std::string stored(const Diagnostic& diagnostic) {
    const bool above = diagnostic.number > diagnostic.top;
    if (diagnostic.code == 1) return std::to_string(storedNumber(diagnostic)) + (above ? ", the top" : ", the bottom");
    return std::to_string(diagnostic.number) + (above ? ", past the top" : ", below the bottom") +
           ", as the patch has it";
}

}  // namespace

int storedNumber(const Diagnostic& diagnostic) {
    // std::clamp needs a top of at least 0; with top 96, -3 becomes 0.
    return diagnostic.code == 1 ? std::clamp(diagnostic.number, 0, diagnostic.top) : diagnostic.number;
}

std::string outOfRangeWords(const Diagnostic& diagnostic) {
    return asItStood(diagnostic) + " beyond 0 to " + std::to_string(diagnostic.top) + ": stored as " +
           stored(diagnostic);
}

}  // namespace murik
