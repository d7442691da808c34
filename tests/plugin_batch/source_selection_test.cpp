/*
 * Drives selectSourceFiles and selectExportFolder against a scripted platform in place of the
 * system's dialogs. A test queues an answer, runs the selection, then reads the outcome from the
 * shared BatchState and from the requests and message boxes the platform recorded. State and boxes
 * last for a whole test, so a second choice shows what it keeps or clears of the first. Paths are
 * written in Windows form and go through systemPath where the result has to match the running
 * system's own style.
 */
#include <gtest/gtest.h>

#include "platform/scripted/scripted_platform.h"
#include "plugin_batch/folder_selection.h"
#include "plugin_batch/source_selection.h"
#include "tests/support/system_path.h"

namespace murik {
namespace {

using platform::FileChoice;

// The dialog's answer for one file: its full path.
FileChoice oneFile(const std::string& path) { return {FileChoice::Outcome::chosen, {path}}; }

// The answer for several files in one folder: each name joined to it with the system's separator.
FileChoice severalFiles(const std::string& folder, const std::vector<std::string>& names) {
    // With no names the outcome is still `chosen` but the paths are empty, and the folder is then
    // lost: nothing in the answer carries it apart from the joined paths.
    FileChoice choice{FileChoice::Outcome::chosen, {}};
    for (const std::string& name : names) choice.paths.push_back(systemPath(folder + "\\" + name));
    return choice;
}

// For the outcomes that bring no paths: cancelled, tooMany and failed. A chosen answer without
// names is made by severalFiles instead.
FileChoice nothingChosen(FileChoice::Outcome outcome) { return {outcome, {}}; }

// The fixture for both file and folder choices; googletest builds a new one for each test, so the
// batch begins with its initial values.
class SourceSelection : public ::testing::Test {
protected:
    // The answer has to be queued before the call, which asks for it while running. Calling this
    // twice in a test makes the second choice on the state the first one left.
    void choose(const FileChoice& answer) {
        dialogs.fileAnswers.push_back(answer);
        selectSourceFiles(batch);
    }

    platform::ScriptedPlatform dialogs;
    // Declared after `dialogs`, so it is built later and destroyed earlier than the platform it
    // refers to.
    platform::ScopedOverride use{dialogs};
    BatchState batch;
};

TEST_F(SourceSelection, AsksForPatchFilesFromTheBankDirectory) {
    batch.bankDirectory = "D:\\Banks";
    choose(oneFile("C:\\Patches\\Bass.repatch"));
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    // The request is recorded with the folder set above, although the choice itself may then
    // change bankDirectory.
    const platform::ChooseFilesRequest& asked = dialogs.fileRequests[0];
    EXPECT_EQ(asked.title, "Select Files");
    EXPECT_EQ(asked.pattern, "*.repatch");
    EXPECT_EQ(asked.startFolder, "D:\\Banks");
}

TEST_F(SourceSelection, OneFileKeepsItsFullPathEverywhere) {
    choose(oneFile(systemPath("C:\\Patches\\Bass.repatch")));
    EXPECT_EQ(batch.sourceCount, 1);
    EXPECT_EQ(batch.sourceNames[0], systemPath("C:\\Patches\\Bass.repatch"));
    EXPECT_EQ(batch.sourcePaths[0], systemPath("C:\\Patches\\Bass.repatch"));
    // A lone file leaves the separator at the end of the folder, while several files from one
    // folder give it without one, as the next test shows.
    EXPECT_EQ(batch.bankDirectory, systemPath("C:\\Patches\\"));
    EXPECT_EQ(batch.fileListText, systemPath("C:\\Patches\\Bass.repatch"));
    EXPECT_TRUE(dialogs.messageBoxes().empty());
}

TEST_F(SourceSelection, SeveralFilesJoinTheFolderWithOneBackslash) {
    choose(severalFiles("C:\\Patches", {"A.repatch", "B.repatch"}));
    EXPECT_EQ(batch.sourceCount, 2);
    EXPECT_EQ(batch.sourceNames[0], "A.repatch");
    EXPECT_EQ(batch.sourceNames[1], "B.repatch");
    EXPECT_EQ(batch.sourcePaths[0], systemPath("C:\\Patches\\A.repatch"));
    EXPECT_EQ(batch.sourcePaths[1], systemPath("C:\\Patches\\B.repatch"));
    EXPECT_EQ(batch.bankDirectory, systemPath("C:\\Patches"));
    EXPECT_EQ(batch.fileListText, "A.repatch, B.repatch");
}

// The dialog gives a drive root's files two backslashes in a row; the root is still their folder.
TEST_F(SourceSelection, ADriveRootKeepsItsPathsAndIsTheNextStart) {
    choose(severalFiles("C:\\", {"A.repatch", "B.repatch"}));
    EXPECT_EQ(batch.sourcePaths[0], systemPath("C:\\\\A.repatch"));
    EXPECT_EQ(batch.sourceNames[0], "A.repatch");
    EXPECT_EQ(batch.bankDirectory, systemPath("C:\\"));
}

TEST_F(SourceSelection, TheListTextStopsBelowOneHundredCharacters) {
    std::vector<std::string> names(9, "abcdefgh.rep");  // 12 characters each
    choose(severalFiles("C:\\P", names));
    EXPECT_EQ(batch.sourceCount, 9);
    // Seven names and six separators make 7 * 12 + 6 * 2 = 96 characters. An eighth name would
    // reach 96 + 12 = 108, so the text ends there with the mark, while all nine files stay in the
    // batch.
    std::string seven = "abcdefgh.rep";
    for (int i = 1; i < 7; ++i) seven += ", abcdefgh.rep";
    EXPECT_EQ(batch.fileListText, seven + "..");
}

TEST_F(SourceSelection, AShortNameStillFitsAfterALongOneWasLeftOut) {
    // 60 + 50 = 110 leaves the second name out, but 60 + 1 = 61 lets the third in. So a name that
    // doesn't fit doesn't end the search, and the mark comes once at the end, not where the gap
    // is.
    choose(severalFiles("C:\\P", {std::string(60, 'a'), std::string(50, 'b'), "c"}));
    EXPECT_EQ(batch.fileListText, std::string(60, 'a') + ", c..");
}

// A name is shown while the text so far and the name together stay below 100 characters;
// the ", " before it is not counted.
struct ListLimitCase {
    std::size_t shownLength;  // of the name already in the text; 0: the next name is the only one
    std::size_t nextLength;
    bool nextShown;
};

// googletest finds this by the argument's namespace and prints the row with it when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const ListLimitCase& row, std::ostream* out) {
    *out << row.shownLength << " shown, next " << row.nextLength;
}

// Adds the parameter through WithParamInterface because SourceSelection already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class ListTextLimit : public SourceSelection, public ::testing::WithParamInterface<ListLimitCase> {};

TEST_P(ListTextLimit, ShowsTheNextNameOnlyBelowTheLimit) {
    // A length of 0 selects the lone-file form, where the three characters of the drive prefix
    // count towards nextLength: 99 gives 3 + 96.
    const std::string shown(GetParam().shownLength, 'a');
    // a lone file is shown by its full path
    const std::string next = shown.empty() ? "C:\\" + std::string(GetParam().nextLength - 3, 'b')
                                           : std::string(GetParam().nextLength, 'b');
    choose(shown.empty() ? oneFile(next) : severalFiles("C:\\P", {shown, next}));
    // When the next name is left out the mark follows whatever was shown, so a lone path that is
    // too long leaves just the two dots.
    const std::string expected = !GetParam().nextShown ? shown + ".." : shown.empty() ? next : shown + ", " + next;
    EXPECT_EQ(batch.fileListText, expected);
}

// Each form is tried just below, at and just above the limit. With 60 and 39 the sum is 99 and the
// name is shown, though the finished text has 101 characters with its separator.
INSTANTIATE_TEST_SUITE_P(SourceSelection, ListTextLimit,
                         testing::Values(ListLimitCase{0, 99, true}, ListLimitCase{0, 100, false},
                                         ListLimitCase{0, 101, false}, ListLimitCase{60, 39, true},
                                         ListLimitCase{60, 40, false}, ListLimitCase{60, 41, false}));

TEST_F(SourceSelection, OneLongPathShowsOnlyTheMark) {
    // 3 + 90 + 13 = 106 characters, over the limit for the text but still accepted as a source,
    // which is why the count stays 1.
    const std::string path = "C:\\" + std::string(90, 'x') + "\\Bass.repatch";
    ASSERT_GE(path.size(), 100u);
    choose(oneFile(path));
    EXPECT_EQ(batch.sourceCount, 1);
    EXPECT_EQ(batch.fileListText, "..");
}

TEST_F(SourceSelection, CancelEmptiesTheListAndTheText) {
    choose(oneFile(systemPath("C:\\Patches\\Bass.repatch")));
    choose(nothingChosen(FileChoice::Outcome::cancelled));
    EXPECT_EQ(batch.sourceCount, 0);
    EXPECT_EQ(batch.fileListText, "None");
    // Cancelling clears the choice but not the folder, so the next dialog can still start where
    // the last files were.
    EXPECT_EQ(batch.bankDirectory, systemPath("C:\\Patches\\"));
    EXPECT_TRUE(dialogs.messageBoxes().empty());
}

TEST_F(SourceSelection, TooManyNamesForTheDialogSaysSo) {
    choose(severalFiles("C:\\Patches", {"A.repatch"}));
    choose(nothingChosen(FileChoice::Outcome::tooMany));
    EXPECT_EQ(batch.sourceCount, 0);
    EXPECT_EQ(batch.fileListText, "None");
    ASSERT_EQ(dialogs.messageBoxes().size(), 1u);
    EXPECT_NE(dialogs.messageBoxes()[0].find("fewer files"), std::string::npos);
}

TEST_F(SourceSelection, ADialogThatFailedSaysSo) {
    choose(oneFile("C:\\Patches\\Bass.repatch"));
    choose(nothingChosen(FileChoice::Outcome::failed));
    EXPECT_EQ(batch.sourceCount, 0);
    EXPECT_EQ(batch.fileListText, "None");
    // Comparing the whole list also proves that the successful choice before it showed no box.
    EXPECT_EQ(dialogs.messageBoxes(), std::vector<std::string>{"The file dialog could not be shown, so no files were chosen."});
}

TEST_F(SourceSelection, PathsTooLongToHoldAreRefusedNotCut) {
    // The name alone has 258 characters, before the folder is added.
    const std::string longName = std::string(250, 'n') + ".repatch";
    choose(severalFiles("C:\\Patches", {"A.repatch", longName}));
    EXPECT_EQ(batch.sourceCount, 1);
    EXPECT_EQ(batch.sourcePaths[0], systemPath("C:\\Patches\\A.repatch"));
    ASSERT_EQ(batch.refusedSources.size(), 1u);
    EXPECT_EQ(batch.refusedSources[0], systemPath("C:\\Patches\\" + longName));
    // A refused file leaves no mark in the text and takes no place in the list; its full path is
    // kept in refusedSources instead.
    EXPECT_EQ(batch.fileListText, "A.repatch");
}

TEST_F(SourceSelection, MoreThanTheListHoldsKeepsTheFirstAndSaysHowManyWent) {
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) names.push_back(std::to_string(i));
    choose(severalFiles("C:\\P", names));
    EXPECT_EQ(batch.sourceCount, 256);
    // The names count from 0, so the last of the 256 places holds "255", and 300 - 256 = 44 files
    // are left out.
    EXPECT_EQ(batch.sourcePaths[255], systemPath("C:\\P\\255"));
    ASSERT_EQ(dialogs.messageBoxes().size(), 1u);
    EXPECT_EQ(dialogs.messageBoxes()[0].rfind("44 of the chosen files were left out", 0), 0u);
}

TEST_F(SourceSelection, AnAnswerWithNoNamesKeepsTheTexts) {
    choose(oneFile(systemPath("C:\\Patches\\Bass.repatch")));
    choose(severalFiles("C:\\Other", {}));
    EXPECT_EQ(batch.sourceCount, 0);
    // Unlike a cancel, an empty answer keeps the earlier text and folder, although the count has
    // dropped to 0.
    EXPECT_EQ(batch.fileListText, systemPath("C:\\Patches\\Bass.repatch"));
    EXPECT_EQ(batch.bankDirectory, systemPath("C:\\Patches\\"));
}

TEST_F(SourceSelection, AnAnswerWithNoNamesLeavesNothingOfAnEarlierChoice) {
    // The first choice fills both the list and the refused paths, so the second has to empty both;
    // a leftover refusal would belong to files no longer chosen.
    choose(severalFiles("C:\\Patches", {"A.repatch", std::string(250, 'n') + ".repatch"}));
    ASSERT_EQ(batch.refusedSources.size(), 1u);
    choose(severalFiles("C:\\Other", {}));
    EXPECT_EQ(batch.sourceCount, 0);
    EXPECT_TRUE(batch.refusedSources.empty());
}

// Adds nothing to the fixture; the separate name groups the folder tests in a suite of their own.
class FolderSelection : public SourceSelection {};

TEST_F(FolderSelection, AChosenFolderBecomesTheExportFolderAndItsText) {
    dialogs.folderAnswers.push_back(std::string("D:\\Presets"));
    selectExportFolder(batch);
    ASSERT_EQ(dialogs.folderRequests.size(), 1u);
    // Nothing was chosen before, so the dialog starts from the export folder's initial value.
    EXPECT_EQ(dialogs.folderRequests[0].startFolder, "c:\\");
    EXPECT_EQ(dialogs.folderRequests[0].title, "Select Folder");
    EXPECT_EQ(batch.exportFolder, "D:\\Presets");
    EXPECT_EQ(batch.folderText, "D:\\Presets");
}

TEST_F(FolderSelection, CancelChangesNothing) {
    dialogs.folderAnswers.push_back(std::string("D:\\Presets"));
    selectExportFolder(batch);
    dialogs.folderAnswers.push_back(std::nullopt);
    selectExportFolder(batch);
    // The second dialog starts from the folder the first one set, and an empty answer stands for
    // the cancel.
    EXPECT_EQ(dialogs.folderRequests[1].startFolder, "D:\\Presets");
    EXPECT_EQ(batch.exportFolder, "D:\\Presets");
    EXPECT_EQ(batch.folderText, "D:\\Presets");
}

TEST_F(FolderSelection, AFolderTooLongToHoldIsRefused) {
    // 263 characters in all. The folder is refused whole, so both fields keep their initial values
    // and one box tells of it.
    dialogs.folderAnswers.push_back("C:\\" + std::string(260, 'f'));
    selectExportFolder(batch);
    EXPECT_EQ(batch.exportFolder, "c:\\");
    EXPECT_EQ(batch.folderText, "None");
    EXPECT_EQ(dialogs.messageBoxes().size(), 1u);
}

}  // namespace
}  // namespace murik
