// A run with workers against the same run with one job: what it tells, in what order and on
// which thread (its carry-ons may come ahead), the outcomes, what it leaves on disk and the working image it ends with are the
// same, byte for byte, over a library of failures, renames, twins, names alike once case is
// folded, values out of range, a patch given twice, a file of the user's and a record in place,
// a patch gone since, and a source that is a preset the run itself writes. A stop at any source
// leaves what the serial run leaves when stopped there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "batch/library_run.h"
#include "convert/default_image.h"
#include "platform/files.h"
#include "tests/support/patch_builder.h"
#include "tests/support/quiet_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/told_run.h"

namespace murik {
namespace {

namespace fs = std::filesystem;

struct Ran {
    std::vector<std::string> told;
    std::vector<std::string> outcomes;
    std::map<std::string, std::string> tree;
    ParameterImage working;
    bool toldElsewhere;
};

class ParallelRun : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 1; i <= 40; ++i)
            patch("Bank" + sep + (i > 30 ? "Sub" + sep : "") + "P " + std::to_string(i) + ".repatch",
                  {{36, std::to_string(i)}});
        patch("Bank" + sep + "Warm Pad.repatch", {{36, "50"}});
        patch("Other" + sep + "WARM PAD.repatch", {{36, "51"}});  // one name once case is folded
        patch("Bank" + sep + "Twin.repatch", {{36, "52"}});
        patch("Other" + sep + "Twin.repatch", {{36, "52"}});      // the same bytes, the same name
        patch("Bank" + sep + "Brightness Lead Version 2 A.repatch");  // the same first 24 characters
        patch("Bank" + sep + "Brightness Lead Version 2 B.repatch");
        patch("Bank" + sep + "Loud.repatch", {{35, "9"}});         // values out of range
        patch("Bank" + sep + "Sub" + sep + "Louder.repatch", {{35, "9"}, {36, "200"}});
        patch("Bank" + sep + "Bad.repatch", {{36, "loud"}});       // failures
        test::writeFile(patches.file("Bank" + sep + "Empty.repatch"), "");
        patch("Bank" + sep + "Gone.repatch");

        // the export folder as an earlier run left it, then patches edited, one gone, a file of the
        // user's where a preset went
        ParameterImage image{};
        test::QuietRun quiet;
        runLibrary(sources(), options(1), image, defaults, quiet);
        patch("Bank" + sep + "P 5.repatch", {{36, "90"}});
        patch("Bank" + sep + "P 6.repatch", {{36, "soft"}});  // fails now: its earlier preset is kept
        fs::remove(platform::toPath(patches.file("Bank" + sep + "Gone.repatch")));
        test::writeFile(presets("P 3.fxp"), "my notes");
        patch("Bank" + sep + "New.repatch");  // new since, so its preset is not there yet
        arranged = test::treeOf(out.path().string());
    }

    void patch(const std::string& relative, const std::map<int, std::string>& values = {}) {
        fs::create_directories(platform::toPath(patches.file(relative)).parent_path());
        test::writeFile(patches.file(relative), test::makePatch(values));
    }
    std::string presets(const std::string& relative) const { return out.file("presets" + sep + relative); }

    std::vector<LibrarySource> sources() const {
        std::vector<LibrarySource> all;
        for (const auto& entry : fs::recursive_directory_iterator(platform::toPath(patches.file("Bank")))) {
            if (!entry.is_regular_file()) continue;
            const std::string path = platform::fromPath(entry.path());
            all.push_back({path, path.find(sep + "Sub" + sep) == std::string::npos ? "" : "Sub"});
        }
        std::sort(all.begin(), all.end(), [](const LibrarySource& a, const LibrarySource& b) { return a.path < b.path; });
        all.push_back({patches.file("Other" + sep + "WARM PAD.repatch"), ""});
        all.push_back({patches.file("Other" + sep + "Twin.repatch"), ""});
        all.push_back({patches.file("Bank" + sep + "P 9.repatch"), ""});  // given twice
        all.push_back(
            {patches.file("Lost"), "", std::nullopt, ConversionFailure{"cannot read the folder: gone", 0, 0, "it is gone"}});
        all.push_back({presets("New.fxp"), ""});  // the preset an earlier source of this run writes
        all.push_back({presets("P 1.fxp"), ""});
        return all;
    }
    LibraryRunOptions options(std::size_t jobs) const {
        LibraryRunOptions run{out.file("presets"), false, {patches.path().string()}};
        run.jobs = jobs;
        return run;
    }

    // The run with `jobs` from the export folder as arranged.
    Ran run(std::size_t jobs, std::size_t stopBefore = SIZE_MAX) {
        fs::remove_all(out.path() / "presets");
        for (const auto& [relative, bytes] : arranged) {
            fs::create_directories((out.path() / platform::toPath(relative)).parent_path());
            test::writeFile(platform::fromPath(out.path() / platform::toPath(relative)), bytes);
        }
        test::ToldRun told;
        told.stopBefore = stopBefore;
        ParameterImage working{};
        const std::vector<SourceOutcome> outcomes = runLibrary(sources(), options(jobs), working, defaults, told);
        Ran ran{told.told, {}, test::treeOf(out.path().string()), working, told.elsewhere};
        for (const SourceOutcome& outcome : outcomes) ran.outcomes.push_back(test::toldOutcome(outcome));
        return ran;
    }

    const std::string sep = std::string(1, platform::pathSeparator());
    test::TempFolder patches;
    test::TempFolder out;
    const ParameterImage defaults = makeDefaultImage();
    std::map<std::string, std::string> arranged;
};

bool isCarryOn(const std::string& line) { return line.starts_with("carry on "); }

std::vector<std::string> toldBut(const std::vector<std::string>& told, bool carryOns) {
    std::vector<std::string> kept;
    std::copy_if(told.begin(), told.end(), std::back_inserter(kept),
                 [&](const std::string& line) { return isCarryOn(line) == carryOns; });
    return kept;
}

// Source i is asked to carry on ("carry on i/N") before it is told done ("done i+1/N").
void expectEachAskedBeforeItIsDone(const std::vector<std::string>& told, const std::string& what) {
    std::size_t asked = 0;
    for (const std::string& line : told) {
        if (isCarryOn(line)) {
            ++asked;
        } else if (line.starts_with("done ")) {
            EXPECT_GE(asked, std::stoul(line.substr(5))) << what << ": told before it was asked to carry on: " << line;
        }
    }
}

// A run with workers asks to carry on before it gives each source to its folder's worker, so
// it may ask before it tells the sources before it; all else it tells as one job does.
void expectSame(const Ran& serial, const Ran& parallel, const std::string& what) {
    EXPECT_EQ(toldBut(parallel.told, false), toldBut(serial.told, false)) << what;
    EXPECT_EQ(toldBut(parallel.told, true), toldBut(serial.told, true)) << what << ": the carry-ons asked";
    expectEachAskedBeforeItIsDone(parallel.told, what);
    EXPECT_EQ(parallel.outcomes, serial.outcomes) << what;
    EXPECT_EQ(parallel.tree, serial.tree) << what << ": what the run left on disk";
    EXPECT_EQ(parallel.working, serial.working) << what << ": the working image it ended with";
    EXPECT_FALSE(parallel.toldElsewhere) << what << ": told on a worker's thread";
}

TEST_F(ParallelRun, WorkersTellWriteAndEndAsOneJobDoes) {
    const Ran serial = run(1);
    // the library meets every case, so that the comparison compares something
    const std::string all = [&] {
        std::string text;
        for (const std::string& line : serial.told) text += line + "\n";
        return text;
    }();
    for (const char* met : {"failed: ", "skipped: given before as", "diagnostic ", "WARM PAD (2).fxp", "Twin (2).fxp",
                            "Brightness Lead Vers (2).fxp", "P 3 (2).fxp", "replacing its own", "orphan ",
                            "New.fxp -> - failed: invalid", "kept: P 6.fxp"})
        EXPECT_NE(all.find(met), std::string::npos) << "the serial run met no " << met << " in:\n" << all;
    for (const std::size_t jobs : {2u, 8u, 64u}) expectSame(serial, run(jobs), std::to_string(jobs) + " jobs");
}

// Each stop before the first source, inside the first window read ahead, past it, and before the
// last source.
TEST_F(ParallelRun, AStopLeavesWhatTheSerialRunLeavesWhenStoppedThere) {
    for (const std::size_t stop : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{40}, sources().size() - 1}) {
        const Ran serial = run(1, stop);
        ASSERT_EQ(serial.outcomes.size(), stop);
        expectSame(serial, run(8, stop), "stopped before source " + std::to_string(stop));
        EXPECT_EQ(run(3, stop).tree, serial.tree) << "3 jobs stopped before source " << stop;
    }
}

}  // namespace
}  // namespace murik
