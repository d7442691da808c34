// One export folder kept for a library over months, through the plug-in's drops (and its dialog
// runs), natively and under Wine: a preset is replaced only for the source that made it, and no
// preset of a present patch is lost or moved, whatever the order of the runs, their arguments,
// and the patches added, edited, renamed or moved meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "batch/library_run.h"
#include "batch/presets_record.h"
#include "batch/run_report.h"
#include "convert/default_image.h"
#include "convert/path_normalisation.h"
#include "convert/sha256.h"
#include "convert/source_paths.h"
#include "platform/files.h"
#include "platform/scripted/scripted_platform.h"
#include "plugin_batch/batch_conversion.h"
#include "plugin_batch/library_operations.h"
#include "tests/support/patch_builder.h"
#include "tests/support/quiet_run.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

const platform::LocalTime kRunEnd{2026, 3, 7, 9, 5, 2, 60};

class NeverStop final : public OperationProgress {
public:
    bool carryOn() override { return true; }
    bool closing() const override { return false; }
};

class FolderKeptForMonths : public ::testing::Test {
protected:
    void SetUp() override { batch.exportFolder = out.path().string(); }

    // A path below the library folder, '/' standing for the system's separator.
    std::string at(std::string_view relative) const { return inFolder(library, relative); }
    std::string exported(std::string_view relative) const { return inFolder(out, relative); }

    // A patch of its own sound: each `sound` below 873 converts to other values, none out of range.
    std::string patch(std::string_view relative, int sound) const {
        const std::string path = at(relative);
        std::filesystem::create_directories(platform::toPath(path).parent_path());
        test::writeFile(path, test::makePatch({{35, std::to_string(sound % 9)}, {36, std::to_string(sound / 9 % 97)}}));
        return path;
    }

    // Drops the paths on the editor and presses CONVERT; gives the last box.
    std::string drop(const std::vector<std::string>& paths) {
        boxes.calls.clear();
        chooseDroppedSources(batch, paths, progress);
        convertDroppedSources(batch, working, defaults, progress, [] { return kRunEnd; });
        const std::vector<std::string> shown = boxes.messageBoxes();
        return shown.empty() ? "" : shown.back();
    }

    // The dialog's run over the files, in the order given.
    std::string dialog(const std::vector<std::string>& files) {
        boxes.calls.clear();
        batch.droppedSources.clear();
        batch.sourceCount = 0;
        for (const std::string& file : files) batch.sourcePaths[batch.sourceCount++] = file;
        convertAll(batch, working, defaults, [] { return kRunEnd; });
        const std::vector<std::string> shown = boxes.messageBoxes();
        return shown.empty() ? "" : shown.back();
    }

    std::string preset(std::string_view relative) const { return test::readFile(exported(relative)); }
    std::string report() const { return preset(kReportFileName); }

    // What each source's preset holds, with the name it got: to show that nothing moved.
    std::map<std::string, std::string> presetsByName() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(out.path())) {
            const std::string name = platform::fromPath(entry.path().lexically_relative(out.path()));
            if (entry.is_regular_file() && name.ends_with(".fxp")) found[name] = sha256(test::readFile(platform::fromPath(entry.path())));
        }
        return found;
    }

    platform::ScriptedPlatform boxes;
    platform::ScopedOverride use{boxes};
    test::TempFolder library;
    test::TempFolder out;
    BatchState batch;
    NeverStop progress;
    ParameterImage defaults = makeDefaultImage();
    ParameterImage working{};

private:
    static std::string inFolder(const test::TempFolder& folder, std::string_view relative) {
        std::string path = folder.file("");
        for (const char c : relative) path += c == '/' ? platform::pathSeparator() : c;
        return path;
    }
};

// 1. Two banks each hold an Init, converted one bank at a time into one folder.
TEST_F(FolderKeptForMonths, ABankConvertedAfterAnotherKeepsTheOthersInit) {
    patch("A/Init.repatch", 1);
    patch("B/Init.repatch", 2);
    drop({at("A")});
    const std::string initOfA = preset("Init.fxp");
    EXPECT_EQ(drop({at("B")}), "Finished Converting\n\n1 patch: 1 converted (1 renamed), 0 failed; 1 preset of another "
                               "patch kept.\n\nReport: " + exported(kReportFileName));
    EXPECT_EQ(preset("Init.fxp"), initOfA) << "bank A's Init was replaced";
    EXPECT_NE(report().find("Init (2).fxp: Init.fxp holds another patch's preset"), std::string::npos) << report();
    const std::map<std::string, std::string> both = presetsByName();
    drop({at("A")});
    drop({at("B")});
    EXPECT_EQ(presetsByName(), both) << "running either bank again moved a preset";
}

// 2, 3. A new patch whose name equals an older one's but for case (where the system holds two
// such files), or in its first 27 bytes.
TEST_F(FolderKeptForMonths, AddingAPatchNeverMovesAPreset) {
    std::vector<std::string> additions{"Very Long Name abcdefghijab 2"};
    if (systemPathStyle() == PathStyle::posix) additions.push_back("WARM PAD");
    for (const std::string& added : additions) {
        SCOPED_TRACE(added);
        const std::string older = added == "WARM PAD" ? "Warm Pad" : "Very Long Name abcdefghijab 1";
        const std::string folder = added == "WARM PAD" ? "Pads" : "Long";
        patch(folder + "/" + older + ".repatch", 3);
        drop({at(folder)});
        const std::map<std::string, std::string> before = presetsByName();
        patch(folder + "/" + added + ".repatch", 4);
        drop({at(folder)});
        std::map<std::string, std::string> after = presetsByName();
        for (const auto& [name, digest] : before) EXPECT_EQ(after[name], digest) << name << " was replaced";
        EXPECT_EQ(after.size(), before.size() + 1) << "the added patch has no preset of its own";
    }
}

// 4. The same two sources again in the other order: their presets do not swap.
TEST_F(FolderKeptForMonths, ReorderedSourcesKeepTheirPresets) {
    const std::string a = patch("A/Init.repatch", 5);
    const std::string b = patch("B/Init.repatch", 6);
    dialog({a, b});
    const std::map<std::string, std::string> first = presetsByName();
    ASSERT_EQ(first.size(), 2u);
    dialog({b, a});
    EXPECT_EQ(presetsByName(), first) << "the dialog's run in the other order swapped Init.fxp and Init (2).fxp";
    drop({b, a});
    EXPECT_EQ(presetsByName(), first) << "a drop in the other order swapped them";
}

// The names of same-named patches dropped together never depend on the order of the drag.
TEST_F(FolderKeptForMonths, SameNamedPatchesDroppedTogetherAreNamedAlikeInEitherOrder) {
    const std::string a = patch("A/Init.repatch", 5);
    const std::string b = patch("B/Init.repatch", 6);
    drop({b, a});
    const std::map<std::string, std::string> once = presetsByName();
    std::filesystem::remove_all(out.path());
    std::filesystem::create_directory(out.path());
    drop({a, b});
    EXPECT_EQ(presetsByName(), once);
}

// 5. Runs at once into one folder, their names clashing at 24 characters: every preset survives.
TEST_F(FolderKeptForMonths, RunsAtOnceLoseNoPreset) {
    constexpr int kEach = 60;
    std::vector<std::vector<LibrarySource>> runs(3);
    for (int i = 0; i < kEach; ++i)
        for (int run = 0; run < 3; ++run) {
            const std::string bank(1, static_cast<char>('A' + run));
            const std::string name = std::to_string(100 + i) + " Shared Prefix Of 24 ch" + bank;
            runs[static_cast<std::size_t>(run)].push_back({patch(bank + "/" + name + ".repatch", i * 3 + run), ""});
        }
    std::vector<std::thread> threads;
    std::vector<std::vector<SourceOutcome>> outcomes(3);
    for (std::size_t run = 0; run < 3; ++run)
        threads.emplace_back([&, run] {
            test::QuietRun quiet;
            ParameterImage image{};
            outcomes[run] = runLibrary(runs[run], {out.path().string()}, image, defaults, quiet);
        });
    for (std::thread& thread : threads) thread.join();
    std::map<std::string, std::string> bySource;  // source to its preset's bytes
    for (const std::vector<SourceOutcome>& run : outcomes)
        for (const SourceOutcome& outcome : run) {
            ASSERT_TRUE(outcome.converted()) << outcome.source << ": " << outcome.failure->text;
            bySource[outcome.source] = test::readFile(*outcome.preset);
        }
    EXPECT_EQ(presetsByName().size(), static_cast<std::size_t>(3 * kEach)) << "presets were lost";
    for (const auto& [source, bytes] : bySource)
        EXPECT_EQ(bytes.substr(28, 27), baseNameOf(source)) << "another source's preset stands for " << source;
    const std::optional<std::vector<RecordEntry>> record = recordEntries(preset(kRecordFileName));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->size(), static_cast<std::size_t>(3 * kEach)) << "entries of the record were lost";
    for (const RecordEntry& entry : *record) EXPECT_EQ(sha256(preset(entry.fileName)), entry.sha256) << entry.fileName;
}

// An edited patch updates its own preset in place; a library moved elsewhere keeps its names,
// though the record knows its sources by their old paths.
TEST_F(FolderKeptForMonths, AnEditedPatchUpdatesItsPresetAndAMovedLibraryKeepsItsNames) {
    patch("Lib/A/Init.repatch", 7);
    patch("Lib/B/Init.repatch", 8);
    dialog({at("Lib/A/Init.repatch"), at("Lib/B/Init.repatch")});
    const std::map<std::string, std::string> first = presetsByName();
    ASSERT_EQ(first.size(), 2u);
    patch("Lib/B/Init.repatch", 9);  // edited
    const std::string box = dialog({at("Lib/A/Init.repatch"), at("Lib/B/Init.repatch")});
    EXPECT_TRUE(box.starts_with("2 patches: 2 converted (1 renamed), 0 failed; 2 older presets of the same patches "
                                "replaced.\n\n")) << box;
    std::map<std::string, std::string> edited = presetsByName();
    EXPECT_EQ(edited.size(), 2u) << "the edited patch's preset moved to another name";
    EXPECT_EQ(edited["Init.fxp"], first.at("Init.fxp"));
    EXPECT_NE(edited["Init (2).fxp"], first.at("Init (2).fxp")) << "the edited patch's preset was not updated";
    std::filesystem::rename(platform::toPath(at("Lib")), platform::toPath(at("Moved")));
    dialog({at("Moved/B/Init.repatch"), at("Moved/A/Init.repatch")});
    EXPECT_EQ(presetsByName(), edited) << "the moved library got other names";
    EXPECT_NE(preset(kRecordFileName).find(at("Moved")), std::string::npos) << "the record names the moved sources";
    EXPECT_EQ(preset(kRecordFileName).find(at("Lib")), std::string::npos) << "the record still names the old paths";
}

// A renamed patch file keeps the old preset, which is listed as one whose patch is gone.
TEST_F(FolderKeptForMonths, ARenamedPatchKeepsItsOldPresetAndTellsOfIt) {
    patch("Pads/Warm Pad.repatch", 10);
    drop({at("Pads")});
    const std::string warm = preset("Warm Pad.fxp");
    std::filesystem::rename(platform::toPath(at("Pads/Warm Pad.repatch")), platform::toPath(at("Pads/Soft Pad.repatch")));
    EXPECT_EQ(drop({at("Pads")}), "Finished Converting\n\n1 patch: 1 converted, 0 failed, 1 preset whose patch is gone."
                                  "\n\nReport: " + exported(kReportFileName));
    EXPECT_EQ(preset("Warm Pad.fxp"), warm);
    EXPECT_NE(report().find("\r\n1 preset whose patch is no longer there (kept):\r\n" + at("Pads/Warm Pad.repatch") +
                            "\r\n    Warm Pad.fxp\r\n"),
              std::string::npos)
        << report();
}

// A source that now fails keeps its earlier preset, and says so.
TEST_F(FolderKeptForMonths, AFailingSourceSaysItsEarlierPresetIsKept) {
    patch("Pads/Warm Pad.repatch", 11);
    drop({at("Pads")});
    const std::string warm = preset("Warm Pad.fxp");
    test::writeFile(at("Pads/Warm Pad.repatch"), test::makePatch({{6, "abc"}}));
    drop({at("Pads")});
    EXPECT_EQ(preset("Warm Pad.fxp"), warm);
    EXPECT_NE(report().find("; its earlier preset Warm Pad.fxp is kept as it was\r\n"), std::string::npos) << report();
}

// A record damaged, cut, of a newer format or not ours is said once and written anew, and nothing
// that differs is replaced meanwhile; what a record missed is found again by its bytes.
TEST_F(FolderKeptForMonths, ARecordThatCannotBeReadReplacesNothingAndIsWrittenAnew) {
    patch("Pads/Warm Pad.repatch", 12);
    drop({at("Pads")});
    const std::string whole = preset(kRecordFileName);
    const std::string said = "the record of presets in " + out.path().string() +
                             " could not be read: nothing there is replaced in this conversion";
    for (const std::string& unreadable :
         {std::string("Murik RE Converter record of presets, version 2\n"), whole.substr(0, whole.size() - 3),
          std::string("Warm Pad.fxp\tsomewhere\t00\n"), std::string("\x89PNG\r\n")}) {
        SCOPED_TRACE(unreadable);
        test::writeFile(exported(kRecordFileName), unreadable);
        patch("Pads/Warm Pad.repatch", 13);  // edited: its preset differs now
        const std::string before = preset("Warm Pad.fxp");
        const std::string box = drop({at("Pads")});
        EXPECT_NE(box.find(said), std::string::npos) << box;
        EXPECT_NE(report().find(said + "\r\n"), std::string::npos) << report();
        EXPECT_EQ(preset("Warm Pad.fxp"), before) << "a preset was replaced on an unreadable record";
        ASSERT_TRUE(recordEntries(preset(kRecordFileName))) << "the record was not written anew";
    }
}

// Deleting the record loses no preset: the next run finds each source's own by its bytes.
TEST_F(FolderKeptForMonths, ADeletedRecordLosesNoPreset) {
    const std::string a = patch("A/Init.repatch", 14);
    const std::string b = patch("B/Init.repatch", 15);
    dialog({a, b});
    const std::map<std::string, std::string> first = presetsByName();
    std::filesystem::remove(platform::toPath(exported(kRecordFileName)));
    dialog({b, a});
    EXPECT_EQ(presetsByName(), first);
    EXPECT_TRUE(recordEntries(preset(kRecordFileName)));
}

}  // namespace
}  // namespace murik
