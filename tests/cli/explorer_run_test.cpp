// The whole run as Explorer starts it, and what a console run adds: what is printed, the exit
// status and where the presets land.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "convert/path_normalisation.h"
#include "convert/path_normalisation.h"
#include "platform/files.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik::cli {
namespace {

namespace fs = std::filesystem;

// Every test starts from its own temporary folder holding two sources that differ in depth: Pads
// has a patch directly in it, while Nested has one only in its subfolder inner. The tests on
// subfolders rely on that difference, so a patch added directly to Nested would change what they
// show.
class StartedRun : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* folder : {"Pads", "Nested/inner"}) fs::create_directories(work.path() / folder);
        test::writeFile(path("Pads/A.repatch"), test::makePatch());
        test::writeFile(path("Nested/inner/B.repatch"), test::makePatch());
    }

    // The tests use this both for the arguments they pass and for the text they expect back, so
    // both sides have one spelling and the messages can be compared exactly.
    std::string path(const std::string& relative) const {
        // in the separators the program itself puts between names
        return platform::fromPath((work.path() / platform::toPath(relative)).make_preferred());
    }

    int run(std::vector<std::string> arguments, const Start& start) {
        // The name goes in before the pointers are collected: inserting can move the strings, and
        // argv would then point at freed memory.
        arguments.insert(arguments.begin(), "murik-convert");
        std::vector<const char*> argv;
        for (const std::string& argument : arguments) argv.push_back(argument.c_str());
        return runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err, start);
    }

    test::TempFolder work;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(StartedRun, ADoubleClickExplainsHowToUseIt) {
    // The first value of Start says that Explorer started the program, the second that the program
    // expands wildcards itself.
    EXPECT_EQ(run({}, {true, true}), 0);
    EXPECT_EQ(out.str(), explorerExplanation());
    EXPECT_EQ(err.str(), "");
}

TEST_F(StartedRun, NothingGivenFromAConsoleIsAUsageError) {
    EXPECT_EQ(run({}, {}), 2);
    EXPECT_EQ(out.str(), "");
}

TEST_F(StartedRun, ADropSaysWhereThePresetsGo) {
    EXPECT_EQ(run({path("Nested")}, {true, true}), 0) << err.str();
    const std::string presets = path("Nested") + " (Murik presets)";
    // A position of 0 means the output opens with this line, so the destination is named before
    // anything else is printed.
    EXPECT_EQ(out.str().find("presets of " + path("Nested") + " go into " + presets + "\n"), 0u) << out.str();
    EXPECT_NE(out.str().find("1 converted, 0 failed"), std::string::npos) << out.str();
    // The patch lies in inner and no --recursive was given, so a drop enters subfolders by itself
    // and keeps their names under the presets folder.
    EXPECT_TRUE(fs::is_regular_file(platform::toPath(presets) / "inner" / "B.fxp"));
}

// What a window that Explorer opened shows last, before it waits for a key: the totals, what
// failed, and where the report is, in the presets folder beside the dropped one.
TEST_F(StartedRun, ADropThatFailedEndsWithTheTotalsTheFailuresAndTheReportBesideIt) {
    // An empty file is enough to make one conversion fail; B.repatch beside it still converts, yet
    // the run ends with status 1.
    test::writeFile(path("Nested/inner/Broken.repatch"), "");
    EXPECT_EQ(run({path("Nested")}, {true, true}), 1) << err.str();
    const std::string presets = path("Nested") + " (Murik presets)";
    const std::string report = platform::fromPath(platform::toPath(presets) / "Murik RE Converter report.txt");
    const std::string broken = path("Nested/inner/Broken.repatch");
    const std::string ending = "2 patches: 1 converted, 1 failed.\n"
                               "failed " + broken + ": the patch is empty\n"
                               "Report: " + report + "\n";
    EXPECT_TRUE(out.str().ends_with(ending)) << out.str();
    // The report ends its lines with \r\n, unlike the console text. The leading \r\n ties the
    // match to the start of a line, so "11 failed:" would not pass for "1 failed:".
    EXPECT_NE(test::readFile(report).find("\r\n1 failed:\r\n" + broken + "\r\n"), std::string::npos);
}

// Several folders dropped at once: each presets folder has the report of its own patches.
TEST_F(StartedRun, EachDroppedFolderHasTheReportOfItsOwnPatches) {
    test::writeFile(path("Pads/Broken.repatch"), "");
    // Field 35 holds 9, beyond its top of 8. Such a patch still converts and is counted as out of
    // range, so the status 1 below comes from Pads alone.
    test::writeFile(path("Nested/inner/Odd.repatch"), test::makePatch({{35, "9"}}));
    EXPECT_EQ(run({path("Pads"), path("Nested")}, {true, true}), 1) << err.str();
    const auto reportOf = [this](const std::string& folder) {
        return test::readFile(platform::fromPath(platform::toPath(path(folder) + " (Murik presets)") /
                                                 "Murik RE Converter report.txt"));
    };
    EXPECT_NE(reportOf("Pads").find("\r\n2 patches: 1 converted, 1 failed.\r\n"), std::string::npos) << reportOf("Pads");
    EXPECT_NE(reportOf("Nested").find("\r\n2 patches: 2 converted (1 with values out of range), 0 failed.\r\n"),
              std::string::npos)
        << reportOf("Nested");
}

TEST_F(StartedRun, FromAConsoleAFolderWithPatchesOnlyBelowAsksForRecursive) {
    EXPECT_EQ(run({"--out", path("out"), path("Nested")}, {}), 2);
    EXPECT_EQ(err.str(), "murik-convert: " + path("Nested") +
                             " holds no .repatch files itself, only its subfolders do: add --recursive to convert "
                             "them\nmurik-convert: no .repatch files found\n");
    // The run is refused before the output folder is made, so a mistake of this kind leaves
    // nothing behind.
    EXPECT_FALSE(fs::exists(work.path() / "out"));
}

TEST_F(StartedRun, AWildcardThatMatchesNothingFailsTheRunButNotTheOthers) {
    const Start windows{false, true};
    // The pattern in capitals still takes A.repatch, as A.fxp below shows, so matching ignores
    // case. The second pattern matches nothing and by itself turns the status into 1.
    EXPECT_EQ(run({"--out", path("out"), path("Pads/*.REPATCH"), path("Pads/x*")}, windows), 1);
    // the pattern as taken, in its normal form
    EXPECT_EQ(err.str(), "murik-convert: no .repatch file matches " + normalisedPath(path("Pads/x*")) + "\n");
    EXPECT_NE(out.str().find("1 converted, 0 failed"), std::string::npos) << out.str();
    EXPECT_TRUE(fs::is_regular_file(work.path() / "out" / "A.fxp"));
}

}  // namespace
}  // namespace murik::cli
