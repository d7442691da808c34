// Files and folders dropped on the editor, as the window system delivers them, and the run of
// dropped sources: what each place answers, what the displays show, and CONVERT, a drop or the
// editor's close while the run handles the host's messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "platform/files.h"
#include "platform/scripted/scripted_platform.h"
#include "tests/convert/patch_builder.h"
#include "tests/convert/temp_folder.h"

namespace murik::testing {
namespace {

using kit::DragEffect;
using Paths = std::vector<std::string>;
using Texts = std::vector<std::string>;

constexpr CPoint kOnSourceDisplay{100, 150};
constexpr CPoint kOnExportDisplay{100, 250};
constexpr CPoint kOnTitle{300, 20};
constexpr CPoint kOnConvert{39, 310};
constexpr DragEffect kCopy = DragEffect::kCopy;
constexpr DragEffect kNone = DragEffect::kNone;

const std::string kSep(1, platform::pathSeparator());

class EditorDrops : public EditorTest {
protected:
    // The order matters: the files exist and the batch holds its folder before the editor opens,
    // so the first picture already shows Presets. The scripted platform is in place by then too,
    // as members are constructed before this body runs.
    EditorDrops() {
        // Factory holds one patch at each of three depths, so a scan of it takes three steps and
        // finds three. LEAD.REPATCH tries the extension in capitals, and keep.txt makes Presets
        // exist without a patch in it.
        for (const char* file : {"Loose/Warm.repatch", "Loose/LEAD.REPATCH", "Loose/readme.txt", "Factory/a.repatch",
                                 "Factory/Pads/b.repatch", "Factory/Pads/Soft/c.repatch", "Presets/keep.txt"}) {
            std::filesystem::create_directories(platform::toPath(at(file)).parent_path());
            test::writeFile(at(file), std::string_view(file).ends_with(".txt") ? "no patch" : test::makePatch());
        }
        batch.exportFolder = at("Presets");
        batch.folderText = batch.exportFolder;
        openAndSettle();
    }

    // Joins a path written with '/' to the library's and changes each '/' to the platform's
    // separator, so that the result can be compared as a string with what the editor stores.
    std::string at(std::string_view relative) const {
        std::string path = platform::fromPath(library.path()) + kSep;
        for (const char c : relative) path += c == '/' ? platform::pathSeparator() : c;
        return path;
    }

    // A drag entering at where and released there, then the editor's next idles.
    DragEffect dropAt(const Paths& paths, CPoint where) {
        const DragEffect entered = screen.dragEnter(paths, where);
        EXPECT_EQ(screen.dragOver(where), entered);
        const DragEffect answer = screen.drop(paths, where);
        settle();
        return answer;
    }

    // The run it starts is over when it returns: tests look at boxes and written files right after
    // it. Called from whilePumping it is nested in the drop or press at work, which is how CONVERT
    // stops a scan or a run here. The pointer is scripted first, so that the press finds its
    // samples.
    void pressConvert() {
        screen.pointer().script(std::vector<kit::PointerSample>(3, {true, kOnConvert}));
        screen.press(kOnConvert, kit::kLButton);
    }

    // Both displays as an editor showing those texts draws them (a button may be held meanwhile).
    bool shows(const std::string& files, const std::string& folder) const {
        // A second editor draws the expected picture, so no text position is written down here.
        // Counts cannot be negative, so a sum of zero means both bars match; the rest of the
        // frame, such as a held button, is not compared.
        const Image wanted = renderedEditor(files, folder);
        return differingPixels(shown(), wanted, kSourceFilesBar) + differingPixels(shown(), wanted, kExportFolderBar) == 0;
    }

    std::string exported(std::string_view relative) const { return at("Presets/" + std::string(relative)); }

    test::TempFolder library;
    platform::ScriptedPlatform scripted;
    platform::ScopedOverride use{scripted};
};

struct DragCase {
    const char* name;
    Paths paths;  // below the library
    CPoint where;
    DragEffect answer;
};

void PrintTo(const DragCase& row, std::ostream* out) { *out << row.name; }

class EditorDragAnswers : public EditorDrops, public ::testing::WithParamInterface<DragCase> {};

TEST_P(EditorDragAnswers, ShowCopyWhereTheDragWouldBeTakenAndNoElsewhere) {
    Paths paths;
    for (const std::string& path : GetParam().paths) paths.push_back(at(path));
    EXPECT_EQ(screen.dragEnter(paths, GetParam().where), GetParam().answer);
    EXPECT_EQ(screen.dragOver(GetParam().where), GetParam().answer);
    screen.dragLeave();
    settle();
    EXPECT_EQ(batch.fileListText, "None") << "a drag that is not dropped changes nothing";
}

// The rows fix two rules. On the source display, the background or a button, one patch or folder
// among the paths is enough: readme.txt with Warm.repatch is taken, two text files are not. The
// export display takes a single folder, so Presets alone is taken and Presets with Factory is
// refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditorDragAnswers,
    ::testing::Values(DragCase{"PatchesOnTheSourceDisplay", {"Loose/Warm.repatch", "Loose/LEAD.REPATCH"}, kOnSourceDisplay, kCopy},
                      DragCase{"AFolderOnTheSourceDisplay", {"Factory"}, kOnSourceDisplay, kCopy},
                      DragCase{"JunkWithAPatch", {"Loose/readme.txt", "Loose/Warm.repatch"}, kOnSourceDisplay, kCopy},
                      DragCase{"OnlyJunk", {"Loose/readme.txt", "Presets/keep.txt"}, kOnSourceDisplay, kNone},
                      DragCase{"NothingThatExists", {"Missing"}, kOnSourceDisplay, kNone},
                      DragCase{"AFolderOnTheBackground", {"Factory"}, kOnTitle, kCopy},
                      DragCase{"PatchesOnAButton", {"Loose/Warm.repatch"}, kOnConvert, kCopy},
                      DragCase{"OneFolderOnTheExportDisplay", {"Presets"}, kOnExportDisplay, kCopy},
                      DragCase{"TwoFoldersOnTheExportDisplay", {"Presets", "Factory"}, kOnExportDisplay, kNone},
                      DragCase{"APatchOnTheExportDisplay", {"Loose/Warm.repatch"}, kOnExportDisplay, kNone}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(EditorDrops, FilesFoldersAndJunkOnTheSourceDisplayBecomeTheSources) {
    batch.sourceCount = 2;
    EXPECT_EQ(dropAt({at("Factory"), at("Loose/readme.txt"), at("Loose/Warm.repatch")}, kOnSourceDisplay), kCopy);
    ASSERT_EQ(batch.droppedSources.size(), 4u);
    // The loose patch comes first although it was given last, and Factory's deepest one comes
    // last. relativeFolder is counted from the dropped folder, so c.repatch has Pads and Soft but
    // not Factory.
    EXPECT_EQ(batch.droppedSources[0].path, at("Loose/Warm.repatch"));
    EXPECT_EQ(batch.droppedSources[3].relativeFolder, "Pads" + kSep + "Soft");
    EXPECT_EQ(batch.sourceCount, 0);
    const std::string text = "4 patches from Factory and 1 file (1 other file ignored)";
    EXPECT_EQ(batch.fileListText, text);
    EXPECT_TRUE(shows(text, at("Presets")));
    EXPECT_TRUE(scripted.messageBoxes().empty());
}

TEST_F(EditorDrops, AFewPatchesShowAsTheDialogListsThem) {
    EXPECT_EQ(dropAt({at("Loose/Warm.repatch"), at("Loose/LEAD.REPATCH")}, kOnTitle), kCopy);
    EXPECT_TRUE(shows("LEAD.REPATCH, Warm.repatch", at("Presets")));
}

TEST_F(EditorDrops, AFolderOnTheExportDisplayBecomesTheExportFolder) {
    EXPECT_EQ(dropAt({at("Factory")}, kOnExportDisplay), kCopy);
    EXPECT_EQ(batch.exportFolder, at("Factory"));
    EXPECT_TRUE(shows("None", at("Factory")));
    EXPECT_TRUE(batch.droppedSources.empty());
}

TEST_F(EditorDrops, TheScanShowsItsProgress) {
    // at each step the screen shows what the step before found: one folder listed after another
    const Texts previous{"None", "Scanning: 1 patch found: press CONVERT to stop",
                         "Scanning: 2 patches found: press CONVERT to stop"};
    std::vector<bool> scanningShown;
    scripted.whilePumping = [&] {
        screen.pointer().wait(uEditor::kProgressIntervalMs);
        // The size is read before push_back adds to it, so it is the number of earlier pumps: 0
        // expects None, 1 expects one patch found. A fourth pump would add false instead of
        // reading past previous.
        scanningShown.push_back(scanningShown.size() < previous.size() && shows(previous[scanningShown.size()], at("Presets")));
    };
    dropAt({at("Factory")}, kOnSourceDisplay);
    EXPECT_EQ(scanningShown, (std::vector<bool>{true, true, true}));
}

TEST_F(EditorDrops, ConvertDuringTheScanEndsItAndTheChoiceStays) {
    scripted.whilePumping = [&] { pressConvert(); };
    dropAt({at("Factory")}, kOnSourceDisplay);
    // One pump means that the press at the first step ended the scan before a second one. Nothing
    // found by then is kept, so the display returns to None.
    EXPECT_EQ(scripted.pumps, 1u);
    EXPECT_TRUE(batch.droppedSources.empty());
    EXPECT_TRUE(shows("None", at("Presets")));
    EXPECT_TRUE(scripted.messageBoxes().empty()) << "CONVERT ended the scan and started nothing";
}

TEST_F(EditorDrops, ARunOfDroppedSourcesWritesTheTreeWithTwoBoxesAndShowsItsProgress) {
    dropAt({at("Factory")}, kOnSourceDisplay);
    std::vector<bool> progressShown;
    scripted.whilePumping = [&] {
        screen.pointer().wait(uEditor::kProgressIntervalMs);
        progressShown.push_back(
            shows("Converting " + std::to_string(progressShown.size()) + " of 3: press CONVERT to stop", at("Presets")));
    };
    pressConvert();
    // At the first pump the display does not show 0 of 3 yet; the second pump finds 1 of 3 and the
    // third 2 of 3.
    EXPECT_EQ(progressShown, (std::vector<bool>{false, true, true}));
    ASSERT_EQ(scripted.messageBoxes().size(), 2u);
    EXPECT_EQ(scripted.messageBoxes()[0], "Started Converting");
    EXPECT_EQ(scripted.messageBoxes()[1],
              "Finished Converting\n\n3 patches: 3 converted, 0 failed.");
    // The tree below Factory is rebuilt in the export folder, without a folder named Factory
    // itself.
    for (const char* preset : {"a.fxp", "Pads/b.fxp", "Pads/Soft/c.fxp"})
        EXPECT_EQ(test::readFile(exported(preset)).size(), 4152u) << preset;
    settle();
    EXPECT_TRUE(shows("3 converted", at("Presets"))) << "the run's outcome stays";
}

TEST_F(EditorDrops, ADragDuringARunIsRefusedAndADropIgnored) {
    dropAt({at("Factory")}, kOnSourceDisplay);
    std::vector<DragEffect> answers;
    scripted.whilePumping = [&] {
        answers.push_back(screen.dragEnter({at("Loose/Warm.repatch")}, kOnSourceDisplay));
        answers.push_back(screen.drop({at("Presets")}, kOnExportDisplay));
    };
    pressConvert();
    EXPECT_EQ(answers, std::vector<DragEffect>(6, kNone));
    // Cleared so that the idles run without the script. A drop that was put off during the run,
    // not ignored, would take effect in them and change the sources.
    scripted.whilePumping = nullptr;
    settle();
    EXPECT_EQ(batch.droppedSources.size(), 3u);
    // The outcome appears in the display alone; fileListText keeps naming the choice, which the
    // display can then go back to.
    EXPECT_EQ(batch.fileListText, "3 patches from Factory");
}

// The kit's drag answers are what the window system turns into the pointer's shape: a plus for
// kCopy, the no-drop sign for kNone.
TEST_F(EditorDrops, TheNoDropSignShowsDuringAScanAndARunWhereverTheDragWas) {
    std::vector<DragEffect> duringTheScan;
    scripted.whilePumping = [&] {
        duringTheScan.push_back(screen.dragEnter({at("Loose/Warm.repatch")}, kOnSourceDisplay));
        duringTheScan.push_back(screen.dragOver(kOnTitle));
        screen.dragLeave();
    };
    dropAt({at("Factory")}, kOnSourceDisplay);
    EXPECT_EQ(duringTheScan, std::vector<DragEffect>(6, kNone));

    // a drag that rests on the editor as the run starts, and one over the export display
    EXPECT_EQ(screen.dragEnter({at("Presets")}, kOnExportDisplay), kCopy);
    std::vector<DragEffect> duringTheRun;
    scripted.whilePumping = [&] {
        // No dragEnter comes first: the drag entered before the run and still rests there, so its
        // answer has to change under it.
        duringTheRun.push_back(screen.dragOver(kOnExportDisplay));
        duringTheRun.push_back(screen.dragOver(kOnSourceDisplay));
    };
    pressConvert();
    EXPECT_EQ(duringTheRun, std::vector<DragEffect>(6, kNone));
    scripted.whilePumping = nullptr;
    // The same drag goes on without leaving and entering again, so the refusal must not stick to
    // it.
    EXPECT_EQ(screen.dragOver(kOnExportDisplay), kCopy) << "once the run is over the drag is taken again";
    EXPECT_EQ(screen.drop({at("Presets")}, kOnExportDisplay), kCopy);
}

// CONVERT stops a scan or a run, so it never looks held down or faded meanwhile.
TEST_F(EditorDrops, ConvertKeepsItsLookDuringAScanAndARun) {
    // Taken while nothing is pressed. The pixel lies under the pointer that pressConvert holds
    // down, so a pressed or faded look would change it.
    const Pixel released = shown().at(kOnConvert.x, kOnConvert.y);
    std::vector<Pixel> convertShown;
    scripted.whilePumping = [&] {
        screen.pointer().wait(uEditor::kProgressIntervalMs);
        convertShown.push_back(shown().at(kOnConvert.x, kOnConvert.y));
    };
    dropAt({at("Factory")}, kOnSourceDisplay);
    pressConvert();
    EXPECT_EQ(convertShown, std::vector<Pixel>(6, released)) << "three steps of the scan, three of the run";
}

// Needed because NextChoice names this class in a function signature, while the class takes
// NextChoice as its parameter type. A reference to an incomplete type is enough there.
class AfterARun;

struct NextChoice {
    const char* name;
    std::function<void(AfterARun&)> make;
    std::string fileDisplay;  // "@" and a path below the library stands for that path
};

void PrintTo(const NextChoice& row, std::ostream* out) { *out << row.name; }

// How the run went stays in the source display, also when the editor is opened again, until
// the user chooses or drops something: then the display tells the new choice.
class AfterARun : public EditorDrops, public ::testing::WithParamInterface<NextChoice> {
public:
    void drop(const std::string& relative, CPoint where) { dropAt({at(relative)}, where); }
    void click(CPoint button) {
        screen.pointer().script(std::vector<kit::PointerSample>(2, {true, button}));
        screen.press(button, kit::kLButton);
        settle();
    }
};

TEST_P(AfterARun, TheOutcomeShowsUntilTheNextChoiceOrDrop) {
    // Replaces one of Factory's three patches by one that fails to convert, so that the outcome
    // has both counts.
    test::writeFile(at("Factory/Pads/b.repatch"), test::makePatch({{6, "abc"}}));
    dropAt({at("Factory")}, kOnSourceDisplay);
    pressConvert();
    settle();
    const std::string outcome = "2 converted, 1 failed: see the report in the export folder";
    EXPECT_TRUE(shows(outcome, at("Presets")));
    editor->close();
    openAndSettle();
    EXPECT_TRUE(shows(outcome, at("Presets"))) << "opened again";

    GetParam().make(*this);
    const std::string& wanted = GetParam().fileDisplay;
    EXPECT_TRUE(shows(wanted.starts_with('@') ? at(wanted.substr(1)) : wanted, batch.folderText.str()));
}

// A new choice of sources replaces the outcome with its own text. A choice that leaves the sources
// alone brings back the text of the standing ones, here 3 patches, since the one that failed still
// counts as found. Cancelling the file dialog leaves no sources named and shows None.
INSTANTIATE_TEST_SUITE_P(
    Choices, AfterARun,
    ::testing::Values(
        NextChoice{"SourcesDropped", [](AfterARun& editorAfterRun) { editorAfterRun.drop("Loose/Warm.repatch", kOnSourceDisplay); },
                   "@Loose/Warm.repatch"},
        NextChoice{"TheSameFolderDroppedAgain", [](AfterARun& editorAfterRun) { editorAfterRun.drop("Factory", kOnTitle); },
                   "3 patches from Factory"},
        NextChoice{"AFolderDroppedOnTheExportDisplay", [](AfterARun& editorAfterRun) { editorAfterRun.drop("Loose", kOnExportDisplay); },
                   "3 patches from Factory"},
        NextChoice{"TheFileDialogCancelled", [](AfterARun& editorAfterRun) { editorAfterRun.click(kSourceFilesButton); }, "None"},
        NextChoice{"TheFolderBrowserCancelled", [](AfterARun& editorAfterRun) { editorAfterRun.click(kExportFolderButton); },
                   "3 patches from Factory"}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(EditorDrops, TheSameFolderDraggedTwiceInARowIsTakenBothTimes) {
    EXPECT_EQ(screen.dragEnter({at("Factory")}, kOnSourceDisplay), kCopy);
    screen.dragLeave();
    EXPECT_EQ(dropAt({at("Factory")}, kOnSourceDisplay), kCopy);
    EXPECT_TRUE(shows("3 patches from Factory", at("Presets")));
    // Added between two drops of the same path: 3 becomes 4 if the folder is read again, but not
    // if an earlier scan answers for it.
    test::writeFile(at("Factory/d.repatch"), test::makePatch());
    EXPECT_EQ(dropAt({at("Factory")}, kOnSourceDisplay), kCopy);
    EXPECT_TRUE(shows("4 patches from Factory", at("Presets"))) << "the second drop is scanned afresh";

    for (int time = 1; time <= 2; ++time) {
        EXPECT_EQ(dropAt({at("Loose")}, kOnExportDisplay), kCopy) << time;
        EXPECT_EQ(batch.exportFolder, at("Loose")) << time;
    }
}

TEST_F(EditorDrops, ConvertPressedAgainStopsTheRunAfterTheFileAtHand) {
    dropAt({at("Factory")}, kOnSourceDisplay);
    int pumps = 0;
    scripted.whilePumping = [&] {
        // The first pump comes before a.repatch and the second after it, so the press arrives with
        // one patch done and the run ends before Pads/b.repatch.
        if (++pumps == 2) pressConvert();
    };
    pressConvert();
    EXPECT_EQ(scripted.messageBoxes().back(), "Finished Converting\n\nStopped after 1 of 3 patches: 1 converted, 0 failed.");
    EXPECT_EQ(effect->edits, (std::vector<std::string>{"begin 9999", "begin 9999", "end 9999", "end 9999"}))
        << "the second press is a press of its own, inside the first";
    EXPECT_TRUE(std::filesystem::exists(platform::toPath(exported("a.fxp"))));
    // Pads is missing because a folder is made when a patch needs it, not ahead of the run.
    EXPECT_FALSE(std::filesystem::exists(platform::toPath(exported("Pads"))));
}

TEST_F(EditorDrops, OtherButtonsDoNothingDuringARun) {
    dropAt({at("Factory")}, kOnSourceDisplay);
    scripted.whilePumping = [&] {
        for (const CPoint button : {kSourceFilesButton, kExportFolderButton}) {
            screen.pointer().script(std::vector<kit::PointerSample>(2, {true, button}));
            screen.press(button, kit::kLButton);
        }
    };
    pressConvert();
    // No request means that neither button opened its dialog, and two boxes mean that the presses
    // did not stop the run either.
    EXPECT_EQ(scripted.fileRequests.size() + scripted.folderRequests.size(), 0u);
    EXPECT_EQ(scripted.messageBoxes().size(), 2u);
}

TEST_F(EditorDrops, ClosingTheEditorLetsTheRunGoOnAndReopeningShowsIt) {
    dropAt({at("Factory")}, kOnSourceDisplay);
    int pumps = 0;
    bool progressShownAfterReopening = false;
    // The press that started the run is still on the call stack while the window closes and opens
    // again. The test does not idle before the third pump, so the run itself has to bring its
    // progress onto the new window.
    scripted.whilePumping = [&] {
        ++pumps;
        if (pumps == 1) editor->close();
        if (pumps == 2) editor->open(&screen);
        if (pumps == 3) progressShownAfterReopening = shows("Converting 2 of 3: press CONVERT to stop", at("Presets"));
    };
    pressConvert();
    EXPECT_TRUE(progressShownAfterReopening);
    EXPECT_EQ(scripted.messageBoxes().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(platform::toPath(exported("Pads/Soft/c.fxp"))));
}

TEST_F(EditorDrops, AHostThatQuitsEndsTheRunWithoutABox) {
    dropAt({at("Factory")}, kOnSourceDisplay);
    // Set after the drop, because the scan pumps messages as well and has to finish first for the
    // run to have its three sources.
    scripted.quitting = true;
    pressConvert();
    // The closing box is left out and a.repatch is not converted, so the quit takes effect before
    // the first patch.
    EXPECT_EQ(scripted.messageBoxes(), Texts{"Started Converting"});
    EXPECT_EQ(library.listing(), "Factory Loose Presets");
    EXPECT_FALSE(std::filesystem::exists(platform::toPath(exported("a.fxp"))));
}

TEST_F(EditorDrops, ADropWhileABoxOfTheDialogsRunIsOpenIsRefused) {
    // Filled in by hand as a choice in the file dialog, so that CONVERT starts a run without
    // dropped sources.
    batch.sourcePaths[0] = at("Loose/Warm.repatch");
    batch.sourceCount = 1;
    std::vector<DragEffect> answers;
    scripted.whileMessageBoxOpen = [&](const std::string&) {
        answers.push_back(screen.drop({at("Factory")}, kOnSourceDisplay));
    };
    pressConvert();
    EXPECT_EQ(answers, std::vector<DragEffect>(2, kNone));
    // A drop that was put off, not refused, would show up in these idles.
    settle();
    EXPECT_TRUE(batch.droppedSources.empty());
}

}  // namespace
}  // namespace murik::testing
