/*
 * Checks how the paths of a command line become a plan: which patches are converted, which folder
 * each preset goes to, and what the user is to be told. The same paths are planned as a start from
 * Explorer and as one from a console, since the two differ in destinations and in whether
 * subfolders are entered. The last test carries a plan through to presets on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/run_sources.h"
#include "cli/source_plan.h"
#include "platform/files.h"
#include "tests/support/patch_builder.h"
#include "tests/support/quiet_run.h"
#include "tests/support/temp_folder.h"

namespace murik::cli {
namespace {

namespace fs = std::filesystem;

// The first flag marks a start from Explorer, the second asks for wildcards to be expanded, which
// both of these leave off.
constexpr Start kExplorer{true, false};
constexpr Start kConsole{false, false};

class SourcePlanning : public ::testing::Test {
protected:
    // "Pads" holds a patch both directly and below, "Nested" only below, and "Loose" only
    // directly: the three situations the hint for --recursive has to tell apart.
    void SetUp() override {
        for (const char* folder : {"Pads", "Pads/sub", "Nested", "Nested/inner", "Loose", "Other"})
            fs::create_directories(scratch_.path() / folder);
        for (const char* patch : {"Pads/A.repatch", "Pads/sub/B.repatch", "Nested/inner/C.repatch", "Loose/D.repatch",
                                  "Other/E.repatch"})
            test::writeFile(at(patch), test::makePatch());
    }

    // Turns the slashes into the platform's separator, because the plans' paths are compared as
    // strings.
    std::string at(std::string_view relative) const {
        std::string path = platform::fromPath(scratch_.path()) + platform::pathSeparator();
        for (const char c : relative) path += c == '/' ? platform::pathSeparator() : c;
        return path;
    }

    static Options given(std::vector<std::string> paths) {
        Options options;
        options.paths = std::move(paths);
        return options;
    }

    test::TempFolder scratch_;
};

// `recursive` is not set, yet the patch in "sub" is planned: a start from Explorer enters
// subfolders by itself.
TEST_F(SourcePlanning, FromExplorerAFolderGoesWithItsTreeIntoTheFolderBesideIt) {
    const SourcePlan plan = planSources(given({at("Pads")}), kExplorer);
    const std::string presets = at("Pads") + " (Murik presets)";
    ASSERT_EQ(plan.sources.size(), 2u);
    EXPECT_EQ(plan.sources[0].path, at("Pads/A.repatch"));
    EXPECT_EQ(plan.sources[0].outputFolder, presets);
    EXPECT_EQ(plan.sources[1].path, at("Pads/sub/B.repatch"));
    EXPECT_EQ(plan.sources[1].relativeFolder, "sub");
    EXPECT_EQ(plan.sources[1].outputFolder, presets);
    ASSERT_EQ(plan.destinations.size(), 1u);
    EXPECT_EQ(plan.destinations[0].presets, presets);
    EXPECT_TRUE(plan.destinations[0].folder);
}

// The sources come out as D, A, B, E. E lies in "Other" but shares the folder beside D, the first
// file dropped, while the folder between them keeps a destination of its own. Hence two
// destinations for three paths.
TEST_F(SourcePlanning, FromExplorerDroppedFilesGoBesideTheFirstOfThem) {
    const SourcePlan plan = planSources(given({at("Loose/D.repatch"), at("Pads"), at("Other/E.repatch")}), kExplorer);
    const std::string loose = at("Loose/Murik presets");
    ASSERT_EQ(plan.sources.size(), 4u);
    EXPECT_EQ(plan.sources[0].outputFolder, loose);
    EXPECT_EQ(plan.sources[1].outputFolder, at("Pads") + " (Murik presets)");
    EXPECT_EQ(plan.sources[3].path, at("Other/E.repatch"));
    EXPECT_EQ(plan.sources[3].outputFolder, loose);
    ASSERT_EQ(plan.destinations.size(), 2u);
    EXPECT_FALSE(plan.destinations[0].folder);
    EXPECT_EQ(plan.destinations[0].presets, loose);
}

// A given output folder replaces the folders beside the sources, so no source names one and there
// are no destinations. Two sources still come out, because the start from Explorer goes on
// entering "sub".
TEST_F(SourcePlanning, FromExplorerAnOutputFolderGivenStillTakesSubfolders) {
    Options options = given({at("Pads")});
    options.outputFolder = at("Out");
    options.outputFolderGiven = true;
    const SourcePlan plan = planSources(options, kExplorer);
    ASSERT_EQ(plan.sources.size(), 2u);
    EXPECT_FALSE(plan.sources[0].outputFolder.has_value());
    EXPECT_TRUE(plan.destinations.empty());
}

// B in "Pads/sub" is left out without a hint, because "Pads" has a patch of its own.
TEST_F(SourcePlanning, FromAConsoleEverythingGoesIntoTheOutputFolderAndSubfoldersOnlyWhenAsked) {
    const SourcePlan plan = planSources(given({at("Pads"), at("Loose/D.repatch")}), kConsole);
    ASSERT_EQ(plan.sources.size(), 2u);
    EXPECT_FALSE(plan.sources[0].outputFolder.has_value() || plan.sources[1].outputFolder.has_value());
    EXPECT_TRUE(plan.destinations.empty());
    EXPECT_TRUE(plan.patchesBelowOnly.empty());
}

// "Pads" is not named, having a patch of its own, nor is "Loose", which has nothing below. Once
// recursion is asked for, the patch is a source and the hint has no purpose.
TEST_F(SourcePlanning, FromAConsoleAFolderWithPatchesOnlyBelowAsksForRecursive) {
    EXPECT_EQ(planSources(given({at("Nested"), at("Pads")}), kConsole).patchesBelowOnly,
              std::vector<std::string>{at("Nested")});
    Options recursive = given({at("Nested")});
    recursive.recursive = true;
    const SourcePlan plan = planSources(recursive, kConsole);
    EXPECT_TRUE(plan.patchesBelowOnly.empty());
    EXPECT_EQ(plan.sources.size(), 1u);
    EXPECT_TRUE(planSources(given({at("Loose")}), kConsole).patchesBelowOnly.empty());
}

TEST_F(SourcePlanning, WildcardsAreExpandedOnlyWhereNoShellDidIt) {
    const std::string pattern = at("Pads/*");
    const SourcePlan expanded = planSources(given({pattern, at("Pads/x*")}), {false, true});
    ASSERT_EQ(expanded.sources.size(), 1u);
    EXPECT_EQ(expanded.sources[0].path, at("Pads/A.repatch"));
    EXPECT_EQ(expanded.unmatched, std::vector<std::string>{at("Pads/x*")});

    // Without expansion the pattern is taken as the path of a file, star included, and stays in
    // the plan as a source.
    const SourcePlan asGiven = planSources(given({pattern}), kConsole);
    ASSERT_EQ(asGiven.sources.size(), 1u);
    EXPECT_EQ(asGiven.sources[0].path, pattern);
    EXPECT_TRUE(asGiven.unmatched.empty());
}

TEST_F(SourcePlanning, ADroppedFoldersPresetsLandBesideItWithThatFolderAsTheirText) {
    const SourcePlan plan = planSources(given({at("Pads")}), kExplorer);
    // No output folder is set here: each source carries its own from the plan.
    Options options;
    test::QuietRun quiet;
    for (int run = 0; run < 2; ++run) {  // a second drop reuses the folder and replaces the presets
        const std::vector<SourceOutcome> files = runSources(plan.sources, options, quiet);
        ASSERT_EQ(files.size(), 2u);
        EXPECT_TRUE(files[0].converted() && files[1].converted());
    }
    const std::string presets = at("Pads") + " (Murik presets)";
    EXPECT_TRUE(fs::is_regular_file(platform::toPath(presets + platform::pathSeparator() + "A.fxp")));
    EXPECT_TRUE(fs::is_regular_file(platform::toPath(presets + platform::pathSeparator() + "sub" +
                                                     platform::pathSeparator() + "B.fxp")));
    // After two runs there is still a single presets folder beside "Pads", and no second one under
    // another name.
    EXPECT_EQ(scratch_.listing(), "Loose Nested Other Pads Pads (Murik presets)");

    Options console;
    console.outputFolder = presets;
    // Read before the next run, which writes to this same path. That run reaches the folder
    // through the options instead of the plan, and the preset's bytes must not depend on which way
    // was used.
    const std::string fromExplorer = test::readFile(presets + platform::pathSeparator() + "A.fxp");
    runSources({{at("Pads/A.repatch"), ""}}, console, quiet);
    EXPECT_EQ(test::readFile(presets + platform::pathSeparator() + "A.fxp"), fromExplorer);
}

}  // namespace
}  // namespace murik::cli
