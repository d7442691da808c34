// murik-convert's batch over sources whose presets would share a name. Natively and under Wine,
// whose file system, like Windows', ignores case: the same names on both.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "convert/source_paths.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "tests/convert/patch_builder.h"
#include "tests/convert/temp_folder.h"

namespace murik::cli {
namespace {

namespace fs = std::filesystem;

struct Patch {
    std::string name;                // base name; each source sits in a folder of its own
    std::string relativeFolder = "";  // where its preset goes below the output folder
    bool valid = true;               // else it fails at field 6
};

struct CollisionCase {
    const char* name;
    std::vector<Patch> run;
    // per source: its preset's path below the output folder, "(from NAME.fxp)" when renamed,
    // or "failed"
    std::vector<std::string> outcomes;
};

void PrintTo(const CollisionCase& c, std::ostream* out) { *out << c.name; }

// Writes a row's sources into one temporary folder and converts them into another. GoogleTest
// builds a new fixture for each test, so no row sees the presets of another.
class CliCollisions : public testing::TestWithParam<CollisionCase> {
protected:
    // The folders 1, 2, 3 let sources share a base name; in one folder a second Pad.repatch would
    // overwrite the first. A repeated call writes the same paths again, as create_directory
    // accepts a folder that is already there.
    std::vector<Source> writeSources() {
        std::vector<Source> sources;
        int i = 0;
        for (const Patch& patch : GetParam().run) {
            const std::string folder = in.file(std::to_string(++i));
            fs::create_directory(platform::toPath(folder));
            const std::string path = folder + platform::pathSeparator() + patch.name + ".repatch";
            test::writeFile(path, patch.valid ? test::makePatch() : test::makePatch({{6, "abc"}}));
            sources.push_back({path, patch.relativeFolder});
        }
        return sources;
    }

    // Writes the sources anew on each call but leaves the output folder as it stands, so a second
    // call meets the presets of the first.
    std::vector<FileReport> run(bool check = false) {
        Options options;
        options.outputFolder = out.path().string();
        options.check = check;
        return runBatch(writeSources(), options, {});
    }

    std::vector<std::string> outcomes(const std::vector<FileReport>& files) const {
        std::vector<std::string> shown;
        const std::string top = out.path().string() + platform::pathSeparator();
        for (const FileReport& file : files) {
            if (!file.converted()) {
                shown.push_back("failed");
                continue;
            }
            // Takes off the output folder and one separator, which relies on the preset's path
            // beginning with exactly that text.
            std::string line = file.preset->substr(top.size());
            // The old path is reduced to its file name, so the folder is shown once, as in a/Pad
            // (2).fxp (from Pad.fxp).
            if (file.renamedFrom) line += " (from " + fileNameOf(*file.renamedFrom) + ")";
            shown.push_back(line);
        }
        return shown;
    }

    // The files under the output folder, whatever their names.
    int presetsOnDisk() const {
        int count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(out.path())) count += entry.is_regular_file();
        return count;
    }

    test::TempFolder in;
    test::TempFolder out;
};

TEST_P(CliCollisions, NoPresetOfTheRunOverwritesAnother) {
    const std::vector<FileReport> files = run();
    EXPECT_EQ(outcomes(files), GetParam().outcomes);
    int converted = 0;
    for (const FileReport& file : files) {
        if (!file.converted()) continue;
        ++converted;
        // Reads the 27 bytes from offset 28, and c_str ends them at the first zero byte. A preset
        // that another source had overwritten would hold that source's name. All 27 are needed:
        // the two long names differ in their last character alone.
        EXPECT_EQ(test::readFile(*file.preset).substr(28, 27).c_str(), platform::presetTextOf(baseNameOf(file.source)))
            << *file.preset;
    }
    // Three sources called Pad hold the same name inside, so it takes the number of files to show
    // that none was overwritten.
    EXPECT_EQ(presetsOnDisk(), converted);
}

TEST_P(CliCollisions, CheckPredictsTheNamesAndWritesNothing) {
    // No preset of the run is on disk here, so a number as in Pad (2) can come only from the names
    // the run itself has given out.
    EXPECT_EQ(outcomes(run(true)), GetParam().outcomes);
    EXPECT_EQ(presetsOnDisk(), 0);
}

TEST_P(CliCollisions, ASecondRunGivesTheSameFiles) {
    const std::vector<FileReport> first = run();
    // Meets the first run's presets and has to replace them, not count on from them: three sources
    // called Pad still leave three files.
    const std::vector<FileReport> second = run();
    EXPECT_EQ(outcomes(second), outcomes(first));
    EXPECT_EQ(presetsOnDisk(), static_cast<int>(std::count_if(first.begin(), first.end(),
                                                               [](const FileReport& f) { return f.converted(); })));
}

const std::string kSep(1, platform::pathSeparator());
// 26 characters, so one more letter makes a name of 27.
const std::string kLong = "Brightness Lead Version 2 ";
const std::string kEte = "\xC3\x89t\xC3\xA9";    // Été
const std::string kETE = "\xC3\x89T\xC3\x89";    // ÉTÉ

// File names are cut to 24 characters, number included: the second long name keeps 20 and adds the
// 4 of " (2)". Numbers start at 2 and skip names already given, so with Pad (2) taken the next is
// Pad (3). When names differ in case, the new one keeps its own spelling while the old one is
// shown as the first source wrote it, as in pad (2).fxp (from Pad.fxp).
INSTANTIATE_TEST_SUITE_P(
    Runs, CliCollisions,
    testing::Values(
        CollisionCase{"TwoLongNamesCutAlike", {{kLong + "A"}, {kLong + "B"}},
                      {"Brightness Lead Version .fxp", "Brightness Lead Vers (2).fxp (from Brightness Lead Version .fxp)"}},
        CollisionCase{"ThreeOnOneName", {{"Pad"}, {"Pad"}, {"Pad"}},
                      {"Pad.fxp", "Pad (2).fxp (from Pad.fxp)", "Pad (3).fxp (from Pad.fxp)"}},
        CollisionCase{"AFailedSourceBetweenTakesNoName", {{"Pad"}, {"Pad", "", false}, {"Pad"}},
                      {"Pad.fxp", "failed", "Pad (2).fxp (from Pad.fxp)"}},
        CollisionCase{"CaseIsIgnored", {{"Pad"}, {"pad"}}, {"Pad.fxp", "pad (2).fxp (from Pad.fxp)"}},
        CollisionCase{"AccentedCaseIsIgnored", {{kEte}, {kETE}},
                      {kEte + ".fxp", kETE + " (2).fxp (from " + kEte + ".fxp)"}},
        CollisionCase{"NumberedNameTakenByAnotherSourcesOwnName", {{"Pad (2)"}, {"Pad"}, {"Pad"}},
                      {"Pad (2).fxp", "Pad.fxp", "Pad (3).fxp (from Pad.fxp)"}},
        CollisionCase{"EachSubfolderHasItsOwnNames", {{"Pad", "a"}, {"Pad", "b"}, {"Pad", "a"}},
                      {"a" + kSep + "Pad.fxp", "b" + kSep + "Pad.fxp", "a" + kSep + "Pad (2).fxp (from Pad.fxp)"}},
        CollisionCase{"SubfoldersDifferingInCaseShareTheirNames", {{"Pad", "sub"}, {"Pad", "SUB"}},
                      {"sub" + kSep + "Pad.fxp", "SUB" + kSep + "Pad (2).fxp (from Pad.fxp)"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace murik::cli
