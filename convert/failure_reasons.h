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

// The failure for a line of its own, the reason in words first: "the patch ends at line 1,
// before field 6; ...". A failure of the system's, whose text ends in the system's words, has
// that text in brackets after it where the reason does not hold those words already ("the patch
// could not be opened, so nothing of it was read (cannot read the patch: Permission denied)"); a
// failure without a reason is told as describeFailure tells it.
std::string failureInWords(const ConversionFailure& failure);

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
// Beside a text that already gives the system's reason.
std::string unopenedPatchReason();
// A selector of a field block that names none of its 24 groups.
std::string groupReason(int selector);
// The preset could not be put into its folder, for `systemReason` (platform/replacing_write.h).
std::string presetWriteReason(std::string_view systemReason);
std::string presetFolderReason();
// A folder below the export folder, on the way to the preset's, is the link `link`.
std::string linkInExportFolderReason(std::string_view link);
std::string presetPathReason();
// A folder of the library could not be listed, so its patches could not be counted.
std::string unlistedFolderReason();
// An entry named as a patch that is no file to read: a fifo, a socket or a device (or a link to
// one), a link to nothing, a linked folder.
std::string notAFileReason();
std::string linkToNothingReason();
std::string linkedFolderReason();
// A file named ".repatch" alone, which would give a preset without a name.
std::string namelessPatchReason();
// The plug-in's list of chosen files holds paths of at most 255 characters.
std::string longPathReason();

}  // namespace murik
