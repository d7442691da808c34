/*
 * Drives a drop of files and folders on the plug-in through its whole course: the scan that makes
 * the choice, the run that converts it, and the texts and files left behind. The fixture builds a
 * small library on disk and an empty export folder, and puts a scripted platform in place of the
 * real one so that message boxes are recorded. One BatchState carries the choice from
 * chooseDroppedSources to convertDroppedSources, so a test has to choose before it converts. Scan
 * and run report to the same Steps object, which notes the status text at each step and can end
 * either of them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "batch/presets_record.h"
#include "convert/default_image.h"
#include "platform/files.h"
#include "platform/scripted/scripted_platform.h"
#include "platform/temporary_names.h"
#include "plugin_batch/folder_selection.h"
#include "plugin_batch/library_operations.h"
#include "plugin_batch/source_selection.h"
#include "tests/support/other_holder.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

using Texts = std::vector<std::string>;

// Handed to the run as its clock, so that no result depends on when the test is run.
const platform::LocalTime kRunEnd{2026, 3, 7, 9, 5, 2, 60};
const std::string kSep(1, platform::pathSeparator());

// Notes the status text at every step; stops at step `stopAt` (counted from 1).
class Steps final : public OperationProgress {
public:
    // Keeps a reference, so the batch must outlive this object; the fixture declares it first for
    // that reason.
    explicit Steps(const BatchState& batch) : batch_(batch) {}
    // The text is noted before the answer is given, so the step that stops is in `shown` too. With
    // stopAt 2 the first call gives 1 < 2 and goes on, the second gives 2 < 2 and stops. As the
    // size of `shown` is the step count, clearing it starts the count again.
    bool carryOn() override {
        shown.push_back(batch_.statusText.str());
        if (atStep) atStep();
        return shown.size() < stopAt;
    }
    bool closing() const override { return closed; }

    // The largest size there is, so a test that doesn't set it is never stopped.
    std::size_t stopAt = SIZE_MAX;
    bool closed = false;
    Texts shown;
    std::function<void()> atStep;  // as the host's messages are handled

private:
    const BatchState& batch_;
};

// A small library: two loose patches, two banks of three levels and some files that are no patches.
class DroppedSources : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"Loose/b.repatch", "Loose/A.REPATCH", "Loose/readme.txt", "Factory/x.repatch",
                                 "Factory/Pads/p.repatch", "Factory/Pads/Warm/w.repatch", "Factory/art.png",
                                 "Bought/Bass/b.repatch", "Empty/notes.txt"}) {
            std::filesystem::create_directories(platform::toPath(at(file)).parent_path());
            // Only names with one of these two endings get a real patch; the others hold plain
            // text. The capital ending is there to show that the scan ignores case.
            test::writeFile(at(file), std::string_view(file).ends_with("repatch") || std::string_view(file).ends_with("REPATCH")
                                          ? test::makePatch()
                                          : "no patch");
        }
        batch.exportFolder = presets.path().string();
    }

    // Test paths are written with '/' and turned into the platform's separator here, so that they
    // compare equal to the paths the code under test builds.
    std::string at(std::string_view relative) const {
        std::string path = platform::fromPath(library.path()) + kSep;
        for (const char c : relative) path += c == '/' ? platform::pathSeparator() : c;
        return path;
    }

    // Gives each source as its subfolder in the export folder, a bar, and its path below the
    // library, such as Factory/Pads|Factory/Pads/p.repatch. at("") ends with the separator, so
    // cutting off its length leaves no leading one.
    std::vector<std::string> chosen() const {
        std::vector<std::string> shown;
        for (const LibrarySource& source : batch.droppedSources)
            shown.push_back(source.relativeFolder.str() + "|" + source.path.substr(at("").size()));
        return shown;
    }

    void convert() { convertDroppedSources(batch, working, defaults, steps, [] { return kRunEnd; }); }

    // Reads the export folder from the batch at each call, so it follows a test that changes the
    // folder.
    std::string exported(std::string_view relative) const {
        std::string path = batch.exportFolder.str() + kSep;
        for (const char c : relative) path += c == '/' ? platform::pathSeparator() : c;
        return path;
    }

    // Declared before `use`: members are destroyed in reverse order, so the override ends while
    // the scripted platform still exists.
    platform::ScriptedPlatform boxes;
    platform::ScopedOverride use{boxes};
    test::TempFolder library;
    test::TempFolder presets;
    BatchState batch;
    Steps steps{batch};
    ParameterImage defaults = makeDefaultImage();
    ParameterImage working{};
};

TEST_F(DroppedSources, FilesComeFirstByNameThenEachFoldersTreeInItsOwnSubfolder) {
    // A count left from the dialog, set so that the check below can see it go back to 0.
    batch.sourceCount = 3;
    chooseDroppedSources(batch, {at("Factory"), at("Loose/readme.txt"), at("Loose/b.repatch"), at("Bought"),
                                 at("Loose/A.REPATCH")},
                         steps);
    // Loose files have an empty subfolder and come before the folders, whatever the order of the
    // drop. With two folders dropped, each tree keeps its folder's name, so that Bought and
    // Factory can't mix in the export folder.
    EXPECT_EQ(chosen(), (Texts{"|Loose" + kSep + "A.REPATCH", "|Loose" + kSep + "b.repatch",
                               "Bought" + kSep + "Bass|Bought" + kSep + "Bass" + kSep + "b.repatch",
                               "Factory|Factory" + kSep + "x.repatch",
                               "Factory" + kSep + "Pads|Factory" + kSep + "Pads" + kSep + "p.repatch",
                               "Factory" + kSep + "Pads" + kSep + "Warm|Factory" + kSep + "Pads" + kSep + "Warm" + kSep +
                                   "w.repatch"}));
    // The 6 are 2 loose files, 1 patch from Bought and 3 from Factory. The 2 ignored are
    // readme.txt, which was dropped itself, and art.png, which was met in the scan.
    EXPECT_EQ(batch.fileListText, "6 patches from 2 folders and 2 files (2 other files ignored)");
    EXPECT_EQ(batch.sourceCount, 0) << "the dialog's list is replaced";
    EXPECT_TRUE(batch.statusText.empty());
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(DroppedSources, DroppedFilesAndFoldersComeInNaturalOrder) {
    for (const char* file : {"Loose/Pad 10.repatch", "Loose/pad 2.repatch", "Bank 10/x.repatch", "bank 9/x.repatch"}) {
        std::filesystem::create_directories(platform::toPath(at(file)).parent_path());
        test::writeFile(at(file), test::makePatch());
    }
    chooseDroppedSources(batch, {at("Bank 10"), at("Loose/Pad 10.repatch"), at("bank 9"), at("Loose/pad 2.repatch")},
                         steps);
    // Numbers in names compare by value: 2 comes before 10 and 9 before 10, where a comparison by
    // character would put the 1 first. Case doesn't count, for files or for folders.
    EXPECT_EQ(chosen(), (Texts{"|Loose" + kSep + "pad 2.repatch", "|Loose" + kSep + "Pad 10.repatch",
                               "bank 9|bank 9" + kSep + "x.repatch", "Bank 10|Bank 10" + kSep + "x.repatch"}));
}

TEST_F(DroppedSources, OneFoldersTreeGoesStraightIntoTheExportFolder) {
    chooseDroppedSources(batch, {at("Factory")}, steps);
    ASSERT_EQ(batch.droppedSources.size(), 3u);
    // With a single folder nothing can mix, so its own name is left out and only the levels below
    // it become subfolders.
    EXPECT_EQ(batch.droppedSources[0].relativeFolder, "");
    EXPECT_EQ(batch.droppedSources[2].relativeFolder, "Pads" + kSep + "Warm");
    EXPECT_EQ(batch.fileListText, "3 patches from Factory (1 other file ignored)");
}

TEST_F(DroppedSources, TheScanShowsWhatItFoundAtEveryFolder) {
    chooseDroppedSources(batch, {at("Loose/b.repatch"), at("Factory")}, steps);
    // There is one step for each of Factory's three levels. The loose file is already counted at
    // the first: 1 + 1 = 2, then 3 and 4.
    EXPECT_EQ(steps.shown, (Texts{"Scanning: 2 patches found: press CONVERT to stop",
                                  "Scanning: 3 patches found: press CONVERT to stop",
                                  "Scanning: 4 patches found: press CONVERT to stop"}));
}

TEST_F(DroppedSources, DroppedFilesFromDifferentFoldersGoByNameNotByFolder) {
    for (const char* file : {"Zeta/Alpha.repatch", "Alpha/Zeta.repatch", "Mid/Mid.repatch"}) {
        std::filesystem::create_directories(platform::toPath(at(file)).parent_path());
        test::writeFile(at(file), test::makePatch());
    }
    chooseDroppedSources(batch, {at("Alpha/Zeta.repatch"), at("Mid/Mid.repatch"), at("Zeta/Alpha.repatch")}, steps);
    // The folders' names run the opposite way to the files' names, so sorting by whole path would
    // give the reverse of this list.
    EXPECT_EQ(chosen(), (Texts{"|Zeta" + kSep + "Alpha.repatch", "|Mid" + kSep + "Mid.repatch",
                               "|Alpha" + kSep + "Zeta.repatch"}));
    EXPECT_EQ(batch.fileListText, "Alpha.repatch, Mid.repatch, Zeta.repatch");
}

TEST_F(DroppedSources, AnEmptyDroppedFolderCountsNoPatchesInThePlural) {
    std::filesystem::create_directories(platform::toPath(at("Nothing")));
    chooseDroppedSources(batch, {at("Nothing")}, steps);
    // The empty folder still makes one step, so the text for 0 is really shown before the box says
    // that nothing was found.
    EXPECT_EQ(steps.shown, Texts{"Scanning: 0 patches found: press CONVERT to stop"});
    EXPECT_EQ(boxes.messageBoxes(), Texts{"No .repatch file was found in what was dropped, so the choice stays as it was."});
}

TEST_F(DroppedSources, AScanThatIsEndedLeavesTheChoiceAsItWas) {
    batch.fileListText = "A.repatch";
    batch.sourceCount = 1;
    // The scan goes on at Factory and ends at its second folder. Patches were found by then, and
    // they are dropped with the rest.
    steps.stopAt = 2;
    chooseDroppedSources(batch, {at("Factory")}, steps);
    EXPECT_EQ(batch.fileListText, "A.repatch");
    EXPECT_EQ(batch.sourceCount, 1);
    EXPECT_TRUE(batch.droppedSources.empty());
    EXPECT_TRUE(batch.statusText.empty());
}

TEST_F(DroppedSources, ADropWithoutPatchesSaysSoAndChangesNothing) {
    batch.fileListText = "A.repatch";
    batch.sourceCount = 1;
    chooseDroppedSources(batch, {at("Empty"), at("Loose/readme.txt")}, steps);
    EXPECT_EQ(boxes.messageBoxes(), Texts{"No .repatch file was found in what was dropped, so the choice stays as it was."});
    EXPECT_EQ(batch.fileListText, "A.repatch");
    EXPECT_EQ(batch.sourceCount, 1);
}

TEST_F(DroppedSources, MorePatchesThanTheDialogsListHoldsConvertInOneRun) {
    std::filesystem::create_directories(platform::toPath(at("Big")));
    const std::string patch = test::makePatch();
    // The text below counts 300 patches, so kMaxSources is 256 here and the drop exceeds the
    // dialog's list by 44.
    for (int i = 0; i < kMaxSources + 44; ++i) test::writeFile(at("Big/" + std::to_string(i) + ".repatch"), patch);
    chooseDroppedSources(batch, {at("Big")}, steps);
    EXPECT_EQ(batch.fileListText, "300 patches from Big");
    convert();
    EXPECT_EQ(boxes.messageBoxes().back(),
              "Finished Converting\n\n300 patches: 300 converted, 0 failed.");
    // The files are numbered from 0, so 299 has the highest number of the 300. It exists at full
    // size only if the run went beyond what the list holds.
    EXPECT_EQ(test::readFile(exported("299.fxp")).size(), 4152u);
}

TEST_F(DroppedSources, ADropOfAHundredThousandEntriesIsTakenStepByStep) {
    std::vector<std::string> paths;
    // None of these files is written to disk, yet each is taken as a patch: the choice goes by the
    // name, and a missing file would only show when it is converted.
    for (int i = 0; i < 100000; ++i) paths.push_back(at("Gone/" + std::to_string(i) + ".repatch"));
    paths.push_back(at("Factory"));
    chooseDroppedSources(batch, paths, steps);
    EXPECT_EQ(batch.droppedSources.size(), 100003u);
    EXPECT_EQ(batch.fileListText, "100,003 patches from Factory and 100,000 files (1 other file ignored)");
    // The whole-number division gives 390, so there must be at least one step for every 256 paths
    // or so. Factory's three folders alone would give far too few.
    EXPECT_GE(steps.shown.size(), 100000u / 256) << "the host's messages are handled while the paths are looked at";
}

TEST_F(DroppedSources, AFolderThatVanishesBeforeConvertFailsItsPatchesAndWritesNothing) {
    chooseDroppedSources(batch, {at("Factory")}, steps);
    // The choice holds paths, not contents, so the run finds out only now that its three sources
    // are gone.
    std::filesystem::remove_all(platform::toPath(at("Factory")));
    convert();
    EXPECT_EQ(boxes.messageBoxes().back(),
              "Finished Converting\n\n3 patches: 0 converted, 3 failed.\n\nReport: " +
                  exported("Murik RE Converter report.txt"));
    // No subfolder such as Pads is left either, as no preset was written into one.
    EXPECT_EQ(presets.listing(), "Murik RE Converter report.txt");
    EXPECT_NE(test::readFile(exported("Murik RE Converter report.txt")).find("\r\n3 failed:\r\n"),
              std::string::npos);
}

TEST_F(DroppedSources, TheDialogReplacesADropsChoice) {
    chooseDroppedSources(batch, {at("Factory")}, steps);
    // Cancelling is enough: the dropped choice is cleared although the dialog gave nothing to put
    // in its place.
    selectSourceFiles(batch);  // cancelled
    EXPECT_TRUE(batch.droppedSources.empty());
    EXPECT_EQ(batch.fileListText, "None");
}

TEST_F(DroppedSources, ARunWritesTheTreeBetweenTwoBoxesWithoutOneForAValue) {
    // The two patches differ in kind: a 9 where 0 to 8 is allowed still converts and is noted,
    // while "abc" in place of a number makes the patch fail.
    test::writeFile(at("Factory/Pads/p.repatch"), test::makePatch({{35, "9"}}));
    test::writeFile(at("Factory/Pads/Warm/w.repatch"), test::makePatch({{6, "abc"}}));
    chooseDroppedSources(batch, {at("Factory")}, steps);
    // Takes away the scan's texts, so that the list compared below holds those of the run alone.
    steps.shown.clear();
    convert();
    const std::string report = exported("Murik RE Converter report.txt");
    EXPECT_EQ(boxes.messageBoxes(),
              (Texts{"Started Converting", "Finished Converting\n\n3 patches: 2 converted (1 with values out of "
                                           "range), 1 failed.\n\nReport: " + report}));
    // The text names the patch about to be converted, so it starts at 1 and the failing third
    // patch has a step like the others.
    EXPECT_EQ(steps.shown, (Texts{"Converting 1 of 3: press CONVERT to stop", "Converting 2 of 3: press CONVERT to stop",
                                  "Converting 3 of 3: press CONVERT to stop"}));
    EXPECT_EQ(batch.statusText, "2 converted, 1 failed: see the report in the export folder");
    EXPECT_EQ(test::readFile(exported("x.fxp")).size(), 4152u);
    EXPECT_EQ(test::readFile(exported("Pads/p.fxp")).size(), 4152u);
    EXPECT_FALSE(std::filesystem::exists(platform::toPath(exported("Pads/Warm/w.fxp"))));
    const std::string text = test::readFile(report);
    // The report gives the preset's path from the export folder on, with the subfolder but without
    // the folders above it.
    EXPECT_NE(text.find(" -> Pads" + kSep + "p.fxp\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("p.repatch\r\n    field 35, line 111: 9 is beyond 0 to 8"), std::string::npos) << text;
    EXPECT_NE(text.find("w.repatch\r\n    invalid stoi argument (field 6, line 24)"), std::string::npos) << text;
}

TEST_F(DroppedSources, TemporariesOfEndedRunsGoFromEachFolderWrittenAndTheLastBoxCountsThem) {
    std::filesystem::create_directories(platform::toPath(exported("Pads/Warm")));
    // One leftover in each folder the run will write to: the export folder, Pads and Pads/Warm.
    // That makes the 3 in the last box.
    const std::vector<std::string> dead{platform::temporaryFileName(1234, 1), "Pads/" + platform::temporaryFileName(1234, 2),
                                        "Pads/Warm/" + platform::temporaryFileName(1234, 3)};
    for (const std::string& temporary : dead) {
        test::writeFile(exported(temporary), "x");
        // Sets the time of writing back to kLongAgo, so that the leftovers don't look as if they
        // were just written.
        test::writtenAgo(exported(temporary), test::kLongAgo);
    }
    chooseDroppedSources(batch, {at("Factory")}, steps);
    convert();
    ASSERT_EQ(boxes.messageBoxes().size(), 2u);
    const std::string last = boxes.messageBoxes()[1];
    EXPECT_EQ(last, "Finished Converting\n\n3 patches: 3 converted, 0 failed; 3 temporary files removed.");
    EXPECT_FALSE(std::filesystem::exists(platform::toPath(exported("Murik RE Converter report.txt"))))
        << "removed temporaries alone leave the run clean";
    for (const std::string& temporary : dead)
        EXPECT_FALSE(std::filesystem::exists(platform::toPath(exported(temporary)))) << temporary;
}

// The host's messages, handled at each step, may wait on anything (a dialog of the host's): no
// folder's lock is held meanwhile, so another run writes there.
// The workers may be writing as the host's messages are handled: another holder waits for
// them at most, never for the handling. An earlier run leaves the folders' lock files, as the
// run asks to carry on before its workers write.
TEST_F(DroppedSources, NoFoldersLockIsHeldWhileTheHostsMessagesAreHandled) {
    chooseDroppedSources(batch, {at("Factory")}, steps);
    convert();
    test::OtherHolder other;
    std::size_t tried = 0;
    // Set after the scan and the first run, so only the steps of the second run try the locks. It
    // captures locals by reference, so nothing may call it once the test body has ended.
    steps.atStep = [&] {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(presets.path())) {
            // Presets and other files in the tree are passed over; only the lock files are tried.
            if (entry.path().filename() != kRecordLockName) continue;
            ++tried;
            EXPECT_TRUE(other.gets(platform::fromPath(entry.path()))) << "held: " << entry.path();
        }
    };
    convert();
    // Without this count the test would pass even if no lock file had been found and nothing
    // tried.
    EXPECT_GT(tried, 2u) << "no lock was tried while the run went on";
}

TEST_F(DroppedSources, AStoppedRunKeepsWhatWasDoneAndSaysHowFarItCame) {
    chooseDroppedSources(batch, {at("Factory")}, steps);
    // Needed for the stop below: the scan left three texts in `shown`, and with those still
    // counted the run would end at its first step instead of its second.
    steps.shown.clear();
    steps.stopAt = 2;
    convert();
    EXPECT_EQ(boxes.messageBoxes().back(), "Finished Converting\n\nStopped after 1 of 3 patches: 1 converted, 0 failed.");
    // The stop is asked for before the second patch, so the first one's preset is whole and stays,
    // and nothing of the others is begun.
    EXPECT_EQ(presets.listing(), "x.fxp");
    EXPECT_EQ(batch.droppedSources.size(), 3u) << "the choice stays for the next CONVERT";
    EXPECT_EQ(batch.statusText, "Stopped after 1 of 3: 1 converted");
}

TEST_F(DroppedSources, AfterAClearRunTheOutcomeSaysOnlyHowManyConverted) {
    chooseDroppedSources(batch, {at("Factory")}, steps);
    convert();
    EXPECT_EQ(batch.statusText, "3 converted");
    EXPECT_EQ(batch.fileListText, "3 patches from Factory (1 other file ignored)") << "the choice stays for the next CONVERT";
}

TEST_F(DroppedSources, AReportThatCannotBeWrittenIsToldInTheOutcome) {
    test::writeFile(at("Factory/x.repatch"), test::makePatch({{6, "abc"}}));
    // A folder with the report's own name stands where the report should go, so writing it fails
    // while the presets can still be written.
    std::filesystem::create_directories(platform::toPath(exported("Murik RE Converter report.txt")));
    chooseDroppedSources(batch, {at("Factory")}, steps);
    convert();
    EXPECT_EQ(batch.statusText, "2 converted, 1 failed: the report could not be written");
}

TEST_F(DroppedSources, WhileThePlugInClosesNoBoxEndsTheRun) {
    chooseDroppedSources(batch, {at("Factory")}, steps);
    // Set after the scan, which therefore ends normally; the run then stops at its first step,
    // before anything is converted.
    steps.stopAt = 1;
    steps.closed = true;
    convert();
    // The first box is shown before the first step, so it still appears; with closing() true the
    // last one is left out.
    EXPECT_EQ(boxes.messageBoxes(), Texts{"Started Converting"});
    EXPECT_EQ(presets.listing(), "");
}

TEST_F(DroppedSources, ADroppedFolderBecomesTheExportFolderAsTheBrowsersAnswerWould) {
    chooseDroppedFolder(batch, at("Bought"));
    EXPECT_EQ(batch.exportFolder, at("Bought"));
    EXPECT_EQ(batch.folderText, at("Bought"));
    EXPECT_EQ(batch.dialogPath, at("Bought"));

    // The name alone has 300 characters, so the path is over the limit of 255 wherever the
    // temporary folder lies.
    const std::string tooLong = at(std::string(300, 'f'));
    chooseDroppedFolder(batch, tooLong);
    EXPECT_EQ(boxes.messageBoxes(), Texts{"The folder's path is longer than 255 characters. Please choose another folder."});
    EXPECT_EQ(batch.exportFolder, at("Bought"));
    // The folder chosen before stays in use, but the path that was tried is cleared and not kept
    // for the dialog.
    EXPECT_TRUE(batch.dialogPath.empty());
}

}  // namespace
}  // namespace murik
