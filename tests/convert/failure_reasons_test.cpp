/*
 * Pins the words a user reads when a conversion fails or stores a value out of range. Patches
 * built in memory go through the harness as check runs, while sources that cannot be read as a
 * patch need real paths and so call convertPatch on a temporary folder. A failure is compared in
 * all its parts: the parser's text, the field, the line and the reason. The last tests turn
 * diagnostics and failures into the sentences of the report.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "conversion_harness.h"
#include "convert/diagnostic_words.h"
#include "convert/failure_reasons.h"
#include "recording_sink.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

struct ReasonCase {
    const char* name;
    std::string patch;
    std::string text;  // as the reader has always given it
    int field;
    int line;
    std::string reason;
};

// GoogleTest finds this by its argument type and prints the case's name; without it a failing case
// would be shown as raw bytes.
void PrintTo(const ReasonCase& c, std::ostream* out) { *out << c.name; }

class FailureReasons : public testing::TestWithParam<ReasonCase> {};

// The assertion has to come before the failure is dereferenced, since a converted patch has none.
TEST_P(FailureReasons, SayWhyBesideTheTextFieldAndLine) {
    const ReasonCase& c = GetParam();
    const test::Converted converted = test::convertText(c.patch);
    ASSERT_FALSE(converted.result.converted());
    const ConversionFailure& failure = *converted.result.failure;
    EXPECT_EQ(failure.text, c.text);
    EXPECT_EQ(failure.field, c.field);
    EXPECT_EQ(failure.line, c.line);
    EXPECT_EQ(failure.reason, c.reason);
}

// Defined ahead of the table because one of its cases is built from this string. The limits are
// those of a 32-bit int.
const std::string kWholeRange = "a whole number from -2147483648 to 2147483647";

INSTANTIATE_TEST_SUITE_P(
    Patches, FailureReasons,
    testing::Values(
        ReasonCase{"Empty", "", "invalid stoi argument", 0, 0, "the patch is empty"},
        ReasonCase{"EndsBeforeAField", test::firstLines(test::makePatch(), 110), "invalid stoi argument", 35, 111,
                   "the patch ends at line 110, before field 35; a complete patch has 1486 lines"},
        ReasonCase{"ALastLineWithoutLineFeedCounts", test::firstLines(test::makePatch(), 109) + "\t{",
                   "invalid stoi argument", 35, 111,
                   "the patch ends at line 110, before field 35; a complete patch has 1486 lines"},
        ReasonCase{"NotAWholeNumber", test::makePatch({{6, "abc"}}), "invalid stoi argument", 6, 24,
                   "line 24 holds \"abc\" where a whole number belongs"},
        ReasonCase{"AnEmptyValueLine", test::makePatch({{6, ""}}), "invalid stoi argument", 6, 24,
                   "line 24 is empty where a whole number belongs"},
        ReasonCase{"WholeNumberOutOfRange", test::makePatch({{6, "99999999999"}}), "stoi argument out of range", 6,
                   24, "line 24 holds \"99999999999\" where " + kWholeRange + " belongs"},
        ReasonCase{"NotANumber", test::makePatch({{232, "x"}}), "invalid stof argument", 232, 702,
                   "line 702 holds \"x\" where a number belongs"},
        ReasonCase{"NumberOutOfRange", test::makePatch({{232, "1e999"}}), "stof argument out of range", 232, 702,
                   "line 702 holds \"1e999\" where a number of a size a preset value can hold belongs"},
        ReasonCase{"ALongValueIsCut", test::makePatch({{6, std::string(100, 'x')}}), "invalid stoi argument", 6, 24,
                   "line 24 holds \"" + std::string(40, 'x') + "...\" where a whole number belongs"},
        ReasonCase{"ControlCharactersAreShownAsQuestionMarks", test::makePatch({{6, "a\tb\x1b[2J"}}),
                   "invalid stoi argument", 6, 24, "line 24 holds \"a?b?[2J\" where a whole number belongs"},
        ReasonCase{"AGroupSelectorOutOfRange", test::makePatch({{6, "24"}}), "group selector 24 outside 0 to 23", 6,
                   24, "the patch chooses group 24 of a block whose groups are 0 to 23"}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Sources that are no readable file read as empty lines, and so fail at field 6 as before, but
// with no field or line to point at in a file that has none.
class UnreadableSource : public testing::Test {
protected:
    // Converts a source given by its path, checks what these failures have in common and leaves
    // the reason to the caller. The checks are EXPECT because ASSERT works only in functions that
    // return void. For the same reason value_or supplies an empty failure, so that an unexpected
    // success is reported instead of reading an empty optional.
    ConversionFailure convert(const std::string& source) {
        ConversionJob job;
        job.sourcePath = source;
        job.exportFolder = folder.path().string();
        job.presetName = "Bass";
        const ConversionResult result = convertPatch(working, test::sentinelDefaults(), job, sink);
        EXPECT_FALSE(result.converted());
        const ConversionFailure failure = result.failure.value_or(ConversionFailure{});
        EXPECT_EQ(failure.text, "invalid stoi argument");
        EXPECT_EQ(failure.field, 0);
        EXPECT_EQ(failure.line, 0);
        return failure;
    }

    // GoogleTest builds a new fixture for each test, so folder, image and sink are not shared
    // between them.
    test::TempFolder folder;
    ParameterImage working{};
    test::RecordingSink sink;
};

// Windows words the reason its own way.
TEST_F(UnreadableSource, AMissingFileCouldNotBeOpenedWithTheSystemsReason) {
    // No file of this name is created, and the folder is new. Everywhere the reason must go on
    // after the fixed opening words; the exact system text is compared only where paths are
    // separated by '/'.
    const std::string reason = convert(folder.file("missing.repatch")).reason;
    const std::string opened = "the patch could not be opened: ";
    EXPECT_TRUE(reason.starts_with(opened) && reason.size() > opened.size()) << reason;
    if (std::filesystem::path::preferred_separator == '/') {
        EXPECT_EQ(reason, opened + std::strerror(ENOENT));
    }
}

TEST_F(UnreadableSource, AFolderIsNamedSo) {
    // The folder is named like a patch, so its name cannot give it away.
    std::filesystem::create_directory(folder.path() / "Folder.repatch");
    EXPECT_EQ(convert(folder.file("Folder.repatch")).reason, "the patch is a folder, not a file");
}

TEST_F(UnreadableSource, AnEmptyFileIsEmpty) {
    test::writeFile(folder.file("Empty.repatch"), "");
    EXPECT_EQ(convert(folder.file("Empty.repatch")).reason, "the patch is empty");
}

// A value out of range in the words of the report: what the patch held and what was stored, for
// each reader kind that tells of one.
struct WordsCase {
    const char* name;
    std::map<int, std::string> values;
    // In these cases 1 goes with a value moved to the nearer end of its range, and 2 with a value
    // stored as it was although it lies outside.
    int code;
    std::string words;
    int stored;  // the number the preset holds
};

void PrintTo(const WordsCase& c, std::ostream* out) { *out << c.name; }

class OutOfRange : public testing::TestWithParam<WordsCase> {};

// A value out of range does not fail the conversion; it leaves one diagnostic. The size is
// asserted first because the lines after it read element 0. The stored number is taken from the
// diagnostic too, not from the image.
TEST_P(OutOfRange, SaysWhatThePatchHeldAndWhatWasStored) {
    const test::Converted converted = test::convertFields(GetParam().values);
    ASSERT_TRUE(converted.result.converted());
    ASSERT_EQ(converted.diagnostics.size(), 1u);
    EXPECT_EQ(converted.diagnostics[0].code, GetParam().code);
    EXPECT_EQ(outOfRangeWords(converted.diagnostics[0]), GetParam().words);
    EXPECT_EQ(storedNumber(converted.diagnostics[0]), GetParam().stored);
}

// Field 35 keeps what it is given, so 9 stays 9 and -1 stays -1, while field 36 is clamped: 512
// becomes 96 and -5 becomes 0. " 97 steps" is read as 97, one above the top, and is quoted whole
// because the number alone would not show what the patch held.
INSTANTIATE_TEST_SUITE_P(
    ReaderKinds, OutOfRange,
    testing::Values(
        WordsCase{"SteppedAboveItsTop", {{35, "9"}}, 2, "9 is beyond 0 to 8: stored as 9, past the top, as the patch has it", 9},
        WordsCase{"SteppedBelowZero", {{35, "-1"}}, 2,
                  "-1 is beyond 0 to 8: stored as -1, below the bottom, as the patch has it", -1},
        WordsCase{"ClampedAboveItsTop", {{36, "512"}}, 1, "512 is beyond 0 to 96: stored as 96, the top", 96},
        WordsCase{"ClampedBelowZero", {{36, "-5"}}, 1, "-5 is beyond 0 to 96: stored as 0, the bottom", 0},
        WordsCase{"ALineThatIsMoreThanItsNumber", {{36, " 97 steps"}}, 1,
                  "\" 97 steps\" reads as 97, beyond 0 to 96: stored as 96, the top", 96}),
    [](const auto& tested) { return std::string(tested.param.name); });

// A line of its own leads with the reason; a failure of the system's keeps its text beside it.
TEST(FailureInWords, LeadsWithTheReason) {
    // Where the reason says enough, the text is dropped, as with the parser's "invalid stoi
    // argument" or a system error already repeated in the reason. The folder case keeps its text
    // in brackets, since only the text names the folder. The last case sets no reason, so the text
    // has to stand alone.
    const struct {
        ConversionFailure failure;
        std::string words;
    } cases[] = {
        {{"invalid stoi argument", 6, 24, "the patch ends at line 1, before field 6; a complete patch has 1486 lines"},
         "the patch ends at line 1, before field 6; a complete patch has 1486 lines"},
        {{"invalid stoi argument", 0, 0, "the patch is empty"}, "the patch is empty"},
        {{"cannot read the patch: Permission denied", 0, 0, "the patch could not be opened: Permission denied"},
         "the patch could not be opened: Permission denied"},
        {{"cannot create the folder out/sub: a file stands where a folder should be", 0, 0,
          "the folder for its preset could not be made"},
         "the folder for its preset could not be made (cannot create the folder out/sub: a file stands where a folder "
         "should be)"},
        {{"could not write c.fxp: Disk full"}, "could not write c.fxp: Disk full"},
    };
    for (const auto& c : cases) EXPECT_EQ(failureInWords(c.failure), c.words);
}

}  // namespace
}  // namespace murik
