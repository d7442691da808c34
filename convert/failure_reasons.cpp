/*
 * Puts into words why a patch gave no preset. The functions ending in Reason each return one
 * phrase without a full stop, so that it can follow a failure's text or stand on a line of its
 * own. describeFailure and failureInWords do that joining from the failure's text, field, line and
 * reason. Nothing is kept between calls.
 */
#include "convert/failure_reasons.h"

#include "convert/line_reader.h"
#include "convert/name_characters.h"
#include "convert/patch_reader.h"

namespace murik {
namespace {

// A value line has no length limit; this much of it is enough to find it in the file.
constexpr std::size_t kShownCharacters = 40;

// The switch has no default, so a compiler can warn when a new problem has no words here;
// numberOutOfRange leaves it for the last return, which also ends the function on every path.
std::string expected(ValueProblem problem) {
    switch (problem) {
    case ValueProblem::notAWholeNumber: return "a whole number";
    case ValueProblem::wholeNumberOutOfRange: return "a whole number from -2147483648 to 2147483647";
    case ValueProblem::notANumber: return "a number";
    case ValueProblem::numberOutOfRange: break;
    }
    return "a number of a size a preset value can hold";
}

}  // namespace

std::string quotedValue(std::string_view value) {
    std::string shown(firstCharacters(value, kShownCharacters));
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
    // every UTF-8 letter beyond ASCII would turn into question marks. One byte replaces one byte,
    // so the size still shows below whether the value was cut.
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return "\"" + shown + (shown.size() < value.size() ? "...\"" : "\"");
}

std::string describeFailure(const ConversionFailure& failure) {
    std::string text = failure.text;
    // Field 0 stands for a failure that belongs to no field, and its line is then left out too.
    if (failure.field != 0)
        text += " (field " + std::to_string(failure.field) + ", line " + std::to_string(failure.line) + ")";
    if (!failure.reason.empty()) text += ": " + failure.reason;
    return text;
}

std::string failureInWords(const ConversionFailure& failure) {
    if (failure.reason.empty()) return describeFailure(failure);
    // a patch's own failure has its field and line in the reason; the others end in the system's words
    const std::size_t colon = failure.text.rfind(": ");
    // The words after the last ": " are taken as the system's. From "cannot read the patch:
    // Permission denied" that is "Permission denied"; a reason made by couldNotOpenReason with
    // those words already holds them and is returned alone.
    if (failure.field != 0 || colon == std::string::npos) return failure.reason;
    const std::string_view system = std::string_view(failure.text).substr(colon + 2);
    if (failure.reason.find(system) != std::string::npos) return failure.reason;
    return failure.reason + " (" + failure.text + ")";
}

// An empty line gets its own wording, as a pair of empty quotes would tell little; a line of
// spaces is not empty and is quoted.
std::string valueReason(ValueProblem problem, int line, std::string_view value) {
    const std::string where = "line " + std::to_string(line);
    if (value.empty())
        return where + " is empty where " + expected(problem) + " belongs";
    return where + " holds " + quotedValue(value) + " where " + expected(problem) + " belongs";
}

std::string longLineReason(ValueProblem problem, int line) {
    return "line " + std::to_string(line) + " is longer than " + std::to_string(kLongestLine / 1024) + " KB where " +
           expected(problem) + " belongs";
}

// Zero lines is told apart, since there is no last line to point to.
std::string endedReason(int lines, int field) {
    if (lines == 0) return "the patch is empty";
    return "the patch ends at line " + std::to_string(lines) + ", before field " + std::to_string(field) +
           "; a complete patch has " + std::to_string(kCompletePatchLines) + " lines";
}

std::string readBrokeOffReason(int lines) {
    return "reading the file failed after line " + std::to_string(lines);
}

std::string couldNotOpenReason(std::string_view systemReason) {
    return "the patch could not be opened: " + std::string(systemReason);
}

std::string folderReason() { return "the patch is a folder, not a file"; }

// Holds none of the system's words, which lets failureInWords add the failure's text in brackets.
std::string unopenedPatchReason() { return "the patch could not be opened, so nothing of it was read"; }

// The range is written out in the text, so it must be changed together with kGroupCount.
std::string groupReason(int selector) {
    return "the patch chooses group " + std::to_string(selector) + " of a block whose groups are 0 to 23";
}

// The choice hangs on the exact ending "read-only", in lower case; if the writer words it
// differently, the general sentence is given instead.
std::string presetWriteReason(std::string_view systemReason) {
    if (systemReason.ends_with("read-only")) return "a read-only preset of that name stands there and was kept";
    return "the preset could not be written into its folder; an older one of that name stays as it was";
}

std::string presetFolderReason() { return "the folder for its preset could not be made"; }

std::string linkInExportFolderReason(std::string_view link) {
    return std::string(link) + " is a link, and no preset leaves the export folder through one";
}

std::string presetPathReason() { return "the preset's name cannot be made into a file name"; }

std::string unlistedFolderReason() { return "the folder could not be listed, so its patches are unknown"; }

std::string notAFileReason() {
    return "what stands under the patch's name is a device or a pipe, not a file; nothing was read from it";
}

std::string linkToNothingReason() { return "the patch is a link to a file that is not there"; }

std::string linkedFolderReason() { return "it is a link to a folder, and linked folders are not entered"; }

std::string namelessPatchReason() { return "a patch file needs a name"; }

// The limit is part of the text and has to follow any change of the list's own limit.
std::string longPathReason() { return "the plug-in's list takes paths of at most 255 characters"; }

}  // namespace murik
