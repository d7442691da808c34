/*
 * Converts batches of generated patches through convertAll and checks what the user would be left
 * with: the message boxes a scripted platform recorded in order, the files in a scratch preset
 * folder and the batch state afterwards. A test first lists its sources with addSource, may then
 * change the batch or hook a message box, calls convert, and only then compares. Box texts are
 * compared by position, so the order of start, diagnostics, finish and failure summary is part of
 * what is checked. The parameterised suite at the end reuses the same fixture for the length limit
 * of that summary.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "convert/batch_operations.h"
#include "convert/default_image.h"
#include "platform/files.h"
#include "platform/scripted/scripted_platform.h"
#include "tests/convert/patch_builder.h"
#include "tests/convert/temp_folder.h"

namespace murik {
namespace {

using Boxes = std::vector<std::string>;

// Each test gets a fresh fixture, so folders, recorded boxes and the batch never carry over from
// one test to the next.
class BatchConversion : public ::testing::Test {
protected:
    // A source in the scratch folder, listed as the dialog would have listed it.
    // Joined as texts: a path object would not keep bytes outside ASCII as they are on Windows.
    void addSource(const std::string& name, const std::string& text) {
        const std::string path = platform::fromPath(sources.path()) + platform::pathSeparator() + name;
        test::writeFile(path, text);
        // sourceCount is both the number listed and the next free slot, so the entries stay dense
        // and in the order the test added them.
        batch.sourcePaths[batch.sourceCount++] = path;
    }

    // Passes the same working image on every call, so a second convert in one test starts from
    // whatever the first left there.
    void convert() { convertAll(batch, working, defaults); }

    std::string presetIn(const test::TempFolder& folder, const std::string& name) const {
        return folder.file(name + ".fxp");
    }

    platform::ScriptedPlatform boxes;
    // Declared after boxes, so it is destroyed before the platform it refers to.
    platform::ScopedOverride use{boxes};
    test::TempFolder sources;
    test::TempFolder presets;
    BatchState batch;
    ParameterImage defaults = makeDefaultImage();
    ParameterImage working{};

    // Runs before the test body, which may still point exportFolder elsewhere.
    void SetUp() override { batch.exportFolder = presets.path().string(); }
};

TEST_F(BatchConversion, AnEmptyListShowsAndWritesNothing) {
    convert();
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(presets.listing(), "");
}

TEST_F(BatchConversion, EverySourceBecomesAPresetBetweenTheTwoBoxes) {
    addSource("Bass.repatch", test::makePatch());
    addSource("Warm Pad.repatch", test::makePatch());
    convert();
    // The exact list also proves that a clean run shows no diagnostic and no failure summary.
    EXPECT_EQ(boxes.messageBoxes(), (Boxes{"Started Converting", "Finished Converting"}));
    EXPECT_EQ(presets.listing(), "Bass.fxp Warm Pad.fxp");
    // After the run the current path still names the last source converted, here the second of
    // two.
    EXPECT_EQ(batch.currentSourcePath, batch.sourcePaths[1].view());
    EXPECT_EQ(test::readFile(presetIn(presets, "Bass")).size(), 4152u);
}

TEST_F(BatchConversion, ADiagnosticShowsOnlyItsCodeAndTheRunGoesOn) {
    // Field 35 holding 9 gives code 2 and field 36 holding 97 gives code 1, so the boxes come in
    // field order, not in order of code.
    addSource("Odd.repatch", test::makePatch({{35, "9"}, {36, "97"}}));
    convert();
    EXPECT_EQ(boxes.messageBoxes(), (Boxes{"Started Converting", "2", "1", "Finished Converting"}));
    EXPECT_EQ(presets.listing(), "Odd.fxp");
}

TEST_F(BatchConversion, AFailedFileIsListedAfterTheRunAndTheOthersStillConvert) {
    addSource("Broken.repatch", test::makePatch({{6, "abc"}}));
    addSource("Good.repatch", test::makePatch());
    convert();
    const Boxes shown = boxes.messageBoxes();
    // Stops the test here if a box is missing, as the lines below index into the list.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1], "Finished Converting");
    // The summary follows the finish box and names the source by its full path, with the field and
    // line where reading stopped.
    EXPECT_EQ(shown[2], "1 file was not converted:\n" + sources.file("Broken.repatch") +
                            ": invalid stoi argument (field 6, line 24)");
    EXPECT_EQ(presets.listing(), "Good.fxp");
}

TEST_F(BatchConversion, AnExportFolderThatIsGoneIsReportedForEveryFile) {
    addSource("A.repatch", test::makePatch());
    addSource("B.repatch", test::makePatch());
    // This folder is not created, and the run does not create it either, so both writes fail
    // although both patches are good.
    batch.exportFolder = presets.file("gone");
    convert();
    const Boxes shown = boxes.messageBoxes();
    ASSERT_EQ(shown.size(), 3u);
    // rfind with position 0 is a starts-with test. The system's own reason after each file name is
    // left uncompared, since it differs between platforms.
    EXPECT_EQ(shown[2].rfind("2 files were not converted:\n", 0), 0u) << shown[2];
    EXPECT_NE(shown[2].find("could not write A.fxp: "), std::string::npos) << shown[2];
    EXPECT_NE(shown[2].find("could not write B.fxp: "), std::string::npos) << shown[2];
}

TEST_F(BatchConversion, RefusedSourcesAreListedAsFailed) {
    addSource("A.repatch", test::makePatch());
    // A refused path is kept apart from sourcePaths, so it is reported without being converted.
    // This one is short: the reason comes from its being in this list, not from measuring it
    // during the run.
    batch.refusedSources.push_back("C:\\very\\long\\path.repatch");
    convert();
    const Boxes shown = boxes.messageBoxes();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], "1 file was not converted:\nC:\\very\\long\\path.repatch: the path is longer than 255 characters");
    EXPECT_EQ(presets.listing(), "A.fxp");
}

TEST_F(BatchConversion, NamesAlikeInTheirFirst24CharactersShareOnePresetAndTheLaterWins) {
    addSource("Evolving Texture Pad Long A.repatch", test::makePatch());
    addSource("Evolving Texture Pad Long B.repatch", test::makePatch());
    convert();
    // "Evolving Texture Pad Lon" is exactly 24 characters, the part both names have in common, so
    // only one file results.
    EXPECT_EQ(presets.listing(), "Evolving Texture Pad Lon.fxp");
    const std::string preset = test::readFile(presetIn(presets, "Evolving Texture Pad Lon"));
    // The name inside the preset is not cut at 24: its 27 characters and a closing zero fill the
    // 28 bytes read from offset 28. Ending in B shows that the second source overwrote the first.
    EXPECT_EQ(preset.substr(28, 28), std::string("Evolving Texture Pad Long B") + '\0');
}

TEST_F(BatchConversion, NamesWithSpacesDotsAmpersandsAndAccentsKeepThem) {
    // The dot in "v1.2" checks that only the last extension is replaced. \xE9 is one byte outside
    // ASCII, and the dot after it ends the hex escape.
    for (const char* name : {"Warm Pad.repatch", "v1.2 Lead.repatch", "Drum & Bass.repatch", "Caf\xE9.repatch"})
        addSource(name, test::makePatch());
    convert();
    EXPECT_EQ(boxes.messageBoxes(), (Boxes{"Started Converting", "Finished Converting"}));
    const std::string folder = platform::fromPath(presets.path()) + platform::pathSeparator();
    for (const char* name : {"Warm Pad.fxp", "v1.2 Lead.fxp", "Drum & Bass.fxp", "Caf\xE9.fxp"})
        EXPECT_EQ(test::readFile(folder + name).size(), 4152u) << name;
}

TEST_F(BatchConversion, ASourceRemovedMidRunIsListedAndTheRestConverts) {
    addSource("A.repatch", test::makePatch({{35, "9"}}));
    addSource("B.repatch", test::makePatch());
    addSource("C.repatch", test::makePatch());
    // The hook runs while a box is open. Field 35 of A raises the box "2", so B disappears after
    // the run has begun but before its turn comes.
    boxes.whileMessageBoxOpen = [this](const std::string& text) {
        if (text == "2") std::filesystem::remove(sources.file("B.repatch"));
    };
    convert();
    EXPECT_EQ(presets.listing(), "A.fxp C.fxp");
    // A source that is gone gives the same message as one whose field 6 is no number, and C after
    // it still converts.
    EXPECT_NE(boxes.messageBoxes().back().find("B.repatch: invalid stoi argument (field 6, line 24)"),
              std::string::npos);
}

TEST_F(BatchConversion, ALongListOfFailuresIsCutShort) {
    // Empty texts make all 25 sources fail. With 20 listed, the last one named is Bad19, Bad20 is
    // left out and 25 - 20 = 5 remain to be counted.
    for (int i = 0; i < 25; ++i) addSource("Bad" + std::to_string(i) + ".repatch", "");
    convert();
    const std::string summary = boxes.messageBoxes().back();
    EXPECT_EQ(summary.rfind("25 files were not converted:\n", 0), 0u);
    EXPECT_NE(summary.find("Bad19.repatch"), std::string::npos);
    EXPECT_EQ(summary.find("Bad20.repatch"), std::string::npos);
    EXPECT_NE(summary.find("\n... and 5 more"), std::string::npos);
}

// The failure summary lists the first 20 failures, then says how many more there were.
struct SummaryCase {
    // Kept above 1 in every row, because the expected heading is always in the plural.
    int failures;
    int listed;
    std::string tail;  // after the listed lines
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a failing row instead of
// dumping the bytes of the struct.
void PrintTo(const SummaryCase& row, std::ostream* out) { *out << row.failures << " failures"; }

class FailureSummary : public BatchConversion, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(FailureSummary, ListsAtMostTwentyFailuresAndCountsTheRest) {
    // Used both to write the sources and to build the expected text, so the two cannot drift
    // apart.
    const auto source = [](int i) { return "Bad" + std::to_string(i) + ".repatch"; };
    for (int i = 0; i < GetParam().failures; ++i) addSource(source(i), test::makePatch({{6, "abc"}}));
    convert();
    std::string expected = std::to_string(GetParam().failures) + " files were not converted:";
    for (int i = 0; i < GetParam().listed; ++i)
        expected.append("\n").append(sources.file(source(i))).append(": invalid stoi argument (field 6, line 24)");
    // Comparing the whole text also fixes the order of the lines, and that nothing follows the
    // last one when the tail is empty.
    EXPECT_EQ(boxes.messageBoxes().back(), expected + GetParam().tail);
}

// The rows stand on both sides of the limit: 19 and 20 failures are listed in full without a tail,
// while 21 is the first count that is cut, leaving 21 - 20 = 1.
INSTANTIATE_TEST_SUITE_P(BatchConversion, FailureSummary,
                         testing::Values(SummaryCase{19, 19, ""}, SummaryCase{20, 20, ""},
                                         SummaryCase{21, 20, "\n... and 1 more"}));

TEST_F(BatchConversion, TheSameBatchCanBeConvertedAgain) {
    addSource("A.repatch", test::makePatch());
    convert();
    const std::string first = test::readFile(presetIn(presets, "A"));
    convert();
    // Equal bytes show that nothing left in the working image by the first run reaches the second,
    // and that the existing preset is no obstacle.
    EXPECT_EQ(test::readFile(presetIn(presets, "A")), first);
    // The run does not use up the list, so the second one shows its own two boxes, making four.
    EXPECT_EQ(batch.sourceCount, 1);
    EXPECT_EQ(boxes.messageBoxes().size(), 4u);
}

}  // namespace
}  // namespace murik
