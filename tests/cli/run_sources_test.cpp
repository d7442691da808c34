// murik-convert's run over sources whose presets would share a name. Natively and under Wine,
// whose file system, like Windows', ignores case: the same names on both.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/run_sources.h"
#include "convert/case_folding.h"
#include "convert/source_paths.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "tests/support/naming_cases.h"
#include "tests/support/patch_builder.h"
#include "tests/support/quiet_run.h"
#include "tests/support/temp_folder.h"

namespace murik::cli {
namespace {

namespace fs = std::filesystem;

using test::NamingCase;

// Each row of the naming cases is one run: sources with a name, a subfolder and whether they
// convert. The helpers turn both the run's outcomes and the row's expectations into lines of the
// same form, so that a test compares two lists in source order.
class CliCollisions : public testing::TestWithParam<NamingCase> {
protected:
    // Each patch gets a numbered folder of its own ("1", "2" and so on), so sources with equal
    // names can exist side by side. A second call finds the folders there, which create_directory
    // accepts, and writes the same paths again.
    std::vector<LibrarySource> writeSources() {
        std::vector<LibrarySource> sources;
        int i = 0;
        for (const test::NamedSource& patch : GetParam().run) {
            const std::string folder = in.file(std::to_string(++i));
            fs::create_directory(platform::toPath(folder));
            const std::string path = folder + platform::pathSeparator() + patch.name + ".repatch";
            test::writeFile(path, patch.converts ? test::makePatch() : test::makePatch({{6, "abc"}}));
            sources.push_back({path, patch.subfolder});
        }
        return sources;
    }

    // Repeated calls within a test share `in` and `out`, so a later run meets the presets of the
    // earlier one.
    std::vector<SourceOutcome> run(bool check = false) {
        Options options;
        options.outputFolder = out.path().string();
        options.check = check;
        test::QuietRun quiet;
        return runSources(writeSources(), options, quiet);
    }

    // Shows a preset by its path below the output folder, with the name it wanted if it was
    // renamed. Cutting by length relies on each preset's path beginning with the output folder as
    // given.
    std::vector<std::string> outcomes(const std::vector<SourceOutcome>& files) const {
        std::vector<std::string> shown;
        const std::string top = out.path().string() + platform::pathSeparator();
        for (const SourceOutcome& file : files) {
            if (!file.converted()) {
                shown.push_back("failed");
                continue;
            }
            std::string line = file.preset->substr(top.size());
            if (file.renamed()) line += " (from " + fileNameOf(file.placement->wantedPath) + ")";
            shown.push_back(line);
        }
        return shown;
    }

    // Per source, as outcomes() shows it: what the naming rule gives it below the output folder,
    // whose subfolders that differ only in case are one, spelled as the run first met it.
    static std::vector<std::string> expectedOutcomes() {
        std::vector<std::string> expected;
        std::map<std::string, std::string> spelled;
        const NamingCase& row = GetParam();
        for (std::size_t at = 0; at < row.run.size(); ++at) {
            const test::NamedSource& source = row.run[at];
            // try_emplace keeps the first spelling: after "Pads", a source in "pads" is expected
            // under "Pads" too. It runs for failed sources as well, so those can also settle the
            // spelling.
            const std::string& folder = spelled.try_emplace(foldedCase(source.subfolder), source.subfolder).first->second;
            const std::string below = folder.empty() ? "" : folder + platform::pathSeparator();
            expected.push_back(source.converts ? below + row.told()[at] : "failed");
        }
        return expected;
    }

    // The files under the output folder, whatever their names.
    int presetsOnDisk() const {
        // Only names ending in .fxp count, so other files a run may leave there do not upset the
        // totals.
        int count = 0;
        for (const auto& entry : fs::recursive_directory_iterator(out.path()))
            count += entry.is_regular_file() && platform::fromPath(entry.path()).ends_with(".fxp");
        return count;
    }

    test::TempFolder in;
    test::TempFolder out;
};

// Comparing names alone would not show a lost file, so the presets on disk are counted too: two
// sources written to one path would leave fewer files than conversions.
TEST_P(CliCollisions, NoPresetOfTheRunOverwritesAnother) {
    const std::vector<SourceOutcome> files = run();
    EXPECT_EQ(outcomes(files), expectedOutcomes());
    int converted = 0;
    // The name inside comes from the source, even where the preset's file was renamed. Padding
    // before the cut gives 28 bytes for any length: "Bass" becomes 4 letters and 24 zeros, while a
    // longer text keeps its first 27 bytes.
    for (const SourceOutcome& file : files) {
        if (!file.converted()) continue;
        ++converted;
        // the program name's field holds 27 characters and a terminating zero
        EXPECT_EQ(test::readFile(*file.preset).substr(28, 28),
                  (platform::presetTextOf(baseNameOf(file.source)) + std::string(28, '\0')).substr(0, 27) + '\0')
            << *file.preset;
    }
    EXPECT_EQ(presetsOnDisk(), converted);
}

// A check must foresee renames among its own sources without any preset on disk to collide with.
TEST_P(CliCollisions, CheckPredictsTheNamesAndWritesNothing) {
    EXPECT_EQ(outcomes(run(true)), expectedOutcomes());
    EXPECT_EQ(presetsOnDisk(), 0);
}

// Presets left by the first run must be replaced, not treated as taken names: otherwise the second
// run would rename its own and the count would grow.
TEST_P(CliCollisions, ASecondRunGivesTheSameFiles) {
    const std::vector<SourceOutcome> first = run();
    const std::vector<SourceOutcome> second = run();
    EXPECT_EQ(outcomes(second), outcomes(first));
    EXPECT_EQ(presetsOnDisk(), static_cast<int>(std::count_if(first.begin(), first.end(),
                                                               [](const SourceOutcome& f) { return f.converted(); })));
}

INSTANTIATE_TEST_SUITE_P(Runs, CliCollisions, testing::ValuesIn(test::namingCasesAsFiles()),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace murik::cli
