// The reports of a drop in Explorer, one in each presets folder: each counts what the run told
// below its own folder, by whole names, so that "X (Murik presets)" does not count what was
// found in "X (Murik presets) (Murik presets)".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/run_reports.h"
#include "tests/support/temp_folder.h"

namespace murik::cli {
namespace {

TEST(RunReports, EachCountsWhatWasFoundBelowItsOwnFolderByWholeNames) {
    test::TempFolder work;
    const std::string first = work.file("X (Murik presets)");
    const std::string second = work.file("X (Murik presets) (Murik presets)");
    SourcePlan plan;
    plan.destinations = {{work.file("X"), true, first}, {work.file("X (Murik presets)"), true, second}};
    std::vector<SourceOutcome> files;
    for (const std::string& folder : {first, second}) {
        plan.sources.push_back({folder + "/a.repatch", "", folder});
        files.push_back({folder + "/a.repatch", std::nullopt, ConversionFailure{"invalid stoi argument", 6, 24, "why"}, {}});
    }
    NotesByFolder notes;
    notes.temporaries = {{first, 1}, {second, 2}, {second + "/Sub", 4}};
    notes.run.orphans = {{second + "/Gone.fxp", "/lib/Gone.repatch"}};
    const std::vector<ReportOutcome> reports =
        settleReports(plan, Options{}, files, notes, [] { return platform::LocalTime{2026, 3, 7, 9, 5, 2, 60}; });
    ASSERT_EQ(reports.size(), 2u);
    const std::string firstReport = test::readFile(reports[0].path);
    const std::string secondReport = test::readFile(reports[1].path);
    EXPECT_NE(firstReport.find("1 failed; 1 temporary file removed.\r\n"), std::string::npos) << firstReport;
    EXPECT_NE(secondReport.find("1 failed, 1 preset whose patch is gone; 6 temporary files removed.\r\n"),
              std::string::npos)
        << secondReport;
}

}  // namespace
}  // namespace murik::cli
