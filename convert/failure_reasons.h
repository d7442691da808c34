#pragma once
// Why a patch made no preset, in words for the person who reads the summary, the report or the
// command line's output. They stand beside the failure's own text, field and line, which stay
// as the reader gives them.

#include <string>
#include <string_view>

#include "convert/conversion.h"

namespace murik {

// A value line as it stood, in quotes: its first 40 characters, and "..." when it is longer;
// control characters show as '?', so that it cannot break the line it is shown in.
std::string quotedValue(std::string_view value);

// "TEXT (field F, line L): REASON", leaving out what the failure does not have.
std::string describeFailure(const ConversionFailure& failure);

// What was wrong with a value line that was there.
enum class ValueProblem { notAWholeNumber, wholeNumberOutOfRange, notANumber, numberOutOfRange };

std::string valueReason(ValueProblem problem, int line, std::string_view value);
// A value line longer than kLongestLine (line_reader.h), where a number belongs.
std::string longLineReason(ValueProblem problem, int line);
// The file held `lines` lines and ended before the value of `field`.
std::string endedReason(int lines, int field);
std::string readBrokeOffReason(int lines);
std::string couldNotOpenReason(std::string_view systemReason);
std::string folderReason();

}  // namespace murik
