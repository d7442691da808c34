/*
 * Tests how choosing sources or an export folder changes a BatchState, with scripted dialogs in
 * place of real ones. A test queues an answer, runs the selection on its batch and reads back the
 * lists, texts and messages. The batch lasts for the whole test, so a second choice shows what the
 * first leaves behind. A file answer packs its paths into one string with NUL characters between
 * them, plus an offset to the first name; two helpers build the shapes for one file and for
 * several.
 */
#include <gtest/gtest.h>

#include "convert/batch_operations.h"
#include "platform/scripted/scripted_platform.h"
#include "tests/convert/system_path.h"

namespace murik {
namespace {

using platform::OpenFilesResult;

// The dialog's answer for one file: its full path, the offset pointing at the name inside it.
OpenFilesResult oneFile(const std::string& path) {
    // In "C:\Patches\Bass.repatch" the last backslash is at 10, so the offset is 11. The NUL is
    // added as a counted one-character string, since a plain "\0" literal would add nothing.
    return {OpenFilesResult::Status::chosen, path + std::string(1, '\0'),
            static_cast<std::uint16_t>(path.find_last_of("/\\") + 1)};
}

// The answer for several files: the folder, each name, an empty string.
OpenFilesResult severalFiles(const std::string& folder, const std::vector<std::string>& names) {
    std::string text = folder + std::string(1, '\0');
    for (const std::string& name : names) text += name + std::string(1, '\0');
    text += std::string(1, '\0');
    // The offset points just past the NUL that ends the folder. For "C:\Patches", 10 characters
    // long, it is 11, the same as for one file in that folder: only the character before it
    // differs, a NUL here and a backslash there.
    return {OpenFilesResult::Status::chosen, text, static_cast<std::uint16_t>(folder.size() + 1)};
}

class SourceSelection : public ::testing::Test {
protected:
    void choose(const OpenFilesResult& answer) {
        dialogs.openFilesAnswers.push_back(answer);
        selectSourceFiles(batch);
    }

    platform::ScriptedPlatform dialogs;
    // Declared after dialogs, so it is destroyed first, while the platform it was given still
    // exists.
    platform::ScopedOverride use{dialogs};
    BatchState batch;
};

TEST_F(SourceSelection, AsksTheDialogExactly) {
    batch.bankDirectory = "D:\\Banks";
    choose(oneFile("C:\\Patches\\Bass.repatch"));
    ASSERT_EQ(dialogs.openFilesRequests.size(), 1u);
    const platform::OpenFilesRequest& asked = dialogs.openFilesRequests[0];
    // The length is given because the filter holds NULs, 9 characters and a NUL twice over;
    // without it the string would end at the first.
    EXPECT_EQ(asked.filter, std::string("*.repatch\0*.repatch\0", 20));
    EXPECT_EQ(asked.initialDirectory, "D:\\Banks");
    EXPECT_EQ(asked.title, "Select Files");
    EXPECT_EQ(asked.flags, 0x00080A00u);
    EXPECT_EQ(asked.defaultExtension, "repatch");
    EXPECT_EQ(asked.bufferSize, 257u * 260u);  // the folder and 256 full paths
}

TEST_F(SourceSelection, OneFileKeepsItsFullPathEverywhere) {
    choose(oneFile(systemPath("C:\\Patches\\Bass.repatch")));
    EXPECT_EQ(batch.sourceCount, 1);
    EXPECT_EQ(batch.sourceNames[0], systemPath("C:\\Patches\\Bass.repatch"));
    EXPECT_EQ(batch.sourcePaths[0], systemPath("C:\\Patches\\Bass.repatch"));
    // Here the folder keeps its last backslash, unlike the folder of an answer for several files,
    // which has none unless the dialog gave one.
    EXPECT_EQ(batch.bankDirectory, systemPath("C:\\Patches\\"));
    EXPECT_EQ(batch.fileListText, systemPath("C:\\Patches\\Bass.repatch"));
    EXPECT_TRUE(dialogs.messageBoxes().empty());
}

TEST_F(SourceSelection, SeveralFilesJoinTheFolderWithOneBackslash) {
    choose(severalFiles("C:\\Patches", {"A.repatch", "B.repatch"}));
    EXPECT_EQ(batch.sourceCount, 2);
    EXPECT_EQ(batch.sourceNames[0], "A.repatch");
    EXPECT_EQ(batch.sourceNames[1], "B.repatch");
    EXPECT_EQ(batch.sourcePaths[0], "C:\\Patches\\A.repatch");
    EXPECT_EQ(batch.sourcePaths[1], "C:\\Patches\\B.repatch");
    EXPECT_EQ(batch.bankDirectory, "C:\\Patches");
    EXPECT_EQ(batch.fileListText, "A.repatch, B.repatch");
}

TEST_F(SourceSelection, ADriveRootGivesTwoBackslashes) {
    choose(severalFiles("C:\\", {"A.repatch", "B.repatch"}));
    // The folder already ends in a backslash, and the join adds its own regardless.
    EXPECT_EQ(batch.sourcePaths[0], "C:\\\\A.repatch");
}

TEST_F(SourceSelection, TheListTextStopsBelowOneHundredCharacters) {
    std::vector<std::string> names(9, "abcdefgh.rep");  // 12 characters each
    choose(severalFiles("C:\\P", names));
    EXPECT_EQ(batch.sourceCount, 9);
    // Seven names and six separators make 7 * 12 + 6 * 2 = 96 characters. An eighth name would
    // give 96 + 12 = 108, so it and the ninth are left out, with one ".." for both.
    std::string seven = "abcdefgh.rep";
    for (int i = 1; i < 7; ++i) seven += ", abcdefgh.rep";
    EXPECT_EQ(batch.fileListText, seven + "..");
}

TEST_F(SourceSelection, AShortNameStillFitsAfterALongOneWasLeftOut) {
    choose(severalFiles("C:\\P", {std::string(60, 'a'), std::string(50, 'b'), "c"}));
    // 60 + 50 is too long, but 60 + 1 fits. The mark goes to the end of the text, not to where the
    // name was left out.
    EXPECT_EQ(batch.fileListText, std::string(60, 'a') + ", c..");
}

// A name is shown while the text so far and the name together stay below 100 characters;
// the ", " before it is not counted.
struct ListLimitCase {
    std::size_t shownLength;  // of the name already in the text; 0: the next name is the only one
    std::size_t nextLength;
    bool nextShown;
};

void PrintTo(const ListLimitCase& row, std::ostream* out) {
    *out << row.shownLength << " shown, next " << row.nextLength;
}

// Uses WithParamInterface rather than TestWithParam, because SourceSelection already derives from
// testing::Test and a second such base would clash.
class ListTextLimit : public SourceSelection, public ::testing::WithParamInterface<ListLimitCase> {};

TEST_P(ListTextLimit, ShowsTheNextNameOnlyBelowTheLimit) {
    const std::string shown(GetParam().shownLength, 'a');
    const std::string next(GetParam().nextLength, 'b');
    choose(severalFiles("C:\\P", shown.empty() ? std::vector{next} : std::vector{shown, next}));
    const std::string expected = !GetParam().nextShown ? shown + ".." : shown.empty() ? next : shown + ", " + next;
    EXPECT_EQ(batch.fileListText, expected);
}

// 60 + 39 is 99 and fits, though the finished text is 101 characters long with its ", "; 60 + 40
// is 100 and does not.
INSTANTIATE_TEST_SUITE_P(SourceSelection, ListTextLimit,
                         testing::Values(ListLimitCase{0, 99, true}, ListLimitCase{0, 100, false},
                                         ListLimitCase{0, 101, false}, ListLimitCase{60, 39, true},
                                         ListLimitCase{60, 40, false}, ListLimitCase{60, 41, false}));

TEST_F(SourceSelection, OneLongPathShowsOnlyTheMark) {
    // 3 + 90 + 13 characters make 106. Only the text is shortened: the source itself is accepted.
    const std::string path = "C:\\" + std::string(90, 'x') + "\\Bass.repatch";
    ASSERT_GE(path.size(), 100u);
    choose(oneFile(path));
    EXPECT_EQ(batch.sourceCount, 1);
    EXPECT_EQ(batch.fileListText, "..");
}

TEST_F(SourceSelection, CancelEmptiesTheListAndTheText) {
    choose(oneFile(systemPath("C:\\Patches\\Bass.repatch")));
    choose({OpenFilesResult::Status::cancelled, "", 0});
    EXPECT_EQ(batch.sourceCount, 0);
    EXPECT_EQ(batch.fileListText, "None");
    // The folder outlives the cancelled choice, so the next dialog still starts there.
    EXPECT_EQ(batch.bankDirectory, systemPath("C:\\Patches\\"));
    EXPECT_TRUE(dialogs.messageBoxes().empty());
}

TEST_F(SourceSelection, TooManyNamesForTheDialogSaysSo) {
    // A choice that succeeds comes first, so that a count of 0 afterwards shows the list was
    // emptied.
    choose(severalFiles("C:\\Patches", {"A.repatch"}));
    choose({OpenFilesResult::Status::bufferTooSmall, "", 0});
    EXPECT_EQ(batch.sourceCount, 0);
    EXPECT_EQ(batch.fileListText, "None");
    ASSERT_EQ(dialogs.messageBoxes().size(), 1u);
    EXPECT_NE(dialogs.messageBoxes()[0].find("fewer files"), std::string::npos);
}

TEST_F(SourceSelection, ADialogThatFailedSaysSo) {
    choose(oneFile("C:\\Patches\\Bass.repatch"));
    choose({OpenFilesResult::Status::failed, "", 0});
    EXPECT_EQ(batch.sourceCount, 0);
    EXPECT_EQ(batch.fileListText, "None");
    EXPECT_EQ(dialogs.messageBoxes(), std::vector<std::string>{"The file dialog could not be shown, so no files were chosen."});
}

TEST_F(SourceSelection, PathsTooLongToHoldAreRefusedNotCut) {
    // The folder with its backslash is 11 characters and this name 258, together 269: more than
    // the 260 reckoned for each path in the dialog's buffer.
    const std::string longName = std::string(250, 'n') + ".repatch";
    choose(severalFiles("C:\\Patches", {"A.repatch", longName}));
    EXPECT_EQ(batch.sourceCount, 1);
    EXPECT_EQ(batch.sourcePaths[0], "C:\\Patches\\A.repatch");
    ASSERT_EQ(batch.refusedSources.size(), 1u);
    EXPECT_EQ(batch.refusedSources[0], "C:\\Patches\\" + longName);
    EXPECT_EQ(batch.fileListText, "A.repatch");
}

TEST_F(SourceSelection, MoreThanTheListHoldsKeepsTheFirstAndSaysHowManyWent) {
    std::vector<std::string> names;
    // Each name is its own index, so "255" in the last place shows that the first 256 were kept in
    // order. The message's 44 is 300 - 256.
    for (int i = 0; i < 300; ++i) names.push_back(std::to_string(i));
    choose(severalFiles("C:\\P", names));
    EXPECT_EQ(batch.sourceCount, 256);
    EXPECT_EQ(batch.sourcePaths[255], "C:\\P\\255");
    ASSERT_EQ(dialogs.messageBoxes().size(), 1u);
    EXPECT_EQ(dialogs.messageBoxes()[0].rfind("44 of the chosen files were left out", 0), 0u);
}

TEST_F(SourceSelection, AnAnswerWithNoNamesKeepsTheTexts) {
    choose(oneFile(systemPath("C:\\Patches\\Bass.repatch")));
    choose(severalFiles("C:\\Other", {}));
    EXPECT_EQ(batch.sourceCount, 0);
    // The list is emptied as after a cancel, but the text does not turn to "None", nor the folder
    // to "C:\Other".
    EXPECT_EQ(batch.fileListText, systemPath("C:\\Patches\\Bass.repatch"));
    EXPECT_EQ(batch.bankDirectory, systemPath("C:\\Patches\\"));
}

TEST_F(SourceSelection, AnAnswerWithNoNamesLeavesNothingOfAnEarlierChoice) {
    choose(severalFiles("C:\\Patches", {"A.repatch", std::string(250, 'n') + ".repatch"}));
    ASSERT_EQ(batch.refusedSources.size(), 1u);
    choose(severalFiles("C:\\Other", {}));
    EXPECT_EQ(batch.sourceCount, 0);
    EXPECT_TRUE(batch.refusedSources.empty());
}

class FolderSelection : public SourceSelection {};

TEST_F(FolderSelection, AChosenFolderBecomesTheExportFolderAndItsText) {
    dialogs.folderAnswers.push_back(std::string("D:\\Presets"));
    selectExportFolder(batch);
    ASSERT_EQ(dialogs.folderRequests.size(), 1u);
    // The dialog starts at the current export folder, which is "c:\" in a fresh batch; the next
    // test sees it start at "D:\Presets" once that is chosen.
    EXPECT_EQ(dialogs.folderRequests[0].initialFolder, "c:\\");
    EXPECT_EQ(dialogs.folderRequests[0].title, "Select Folder");
    EXPECT_EQ(dialogs.folderRequests[0].flags, 0x49u);
    EXPECT_EQ(batch.exportFolder, "D:\\Presets");
    EXPECT_EQ(batch.folderText, "D:\\Presets");
}

TEST_F(FolderSelection, CancelChangesNothing) {
    dialogs.folderAnswers.push_back(std::string("D:\\Presets"));
    selectExportFolder(batch);
    dialogs.folderAnswers.push_back(std::nullopt);
    selectExportFolder(batch);
    EXPECT_EQ(dialogs.folderRequests[1].initialFolder, "D:\\Presets");
    EXPECT_EQ(batch.exportFolder, "D:\\Presets");
    EXPECT_EQ(batch.folderText, "D:\\Presets");
}

TEST_F(FolderSelection, AFolderTooLongToHoldIsRefused) {
    dialogs.folderAnswers.push_back("C:\\" + std::string(260, 'f'));
    selectExportFolder(batch);
    EXPECT_EQ(batch.exportFolder, "c:\\");
    EXPECT_EQ(batch.folderText, "None");
    EXPECT_EQ(dialogs.messageBoxes().size(), 1u);
}

}  // namespace
}  // namespace murik
