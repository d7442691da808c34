// murik-convert's whole run in process: its exit status and what it leaves on disk.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch/presets_record.h"
#include "cli/command_line.h"
#include "convert/preset_writer.h"
#include "convert/sha256.h"
#include "platform/files.h"
#include "platform/temporary_names.h"
#include "tests/support/patch_builder.h"
#include "tests/support/temp_folder.h"

namespace murik::cli {
namespace {

// A work folder with `good/` (one valid patch), `mixed/` (a valid patch, a malformed one and a
// subfolder with one more) and `out/`, which already holds the preset that an earlier run made
// of mixed/Good.repatch, as its record of presets says.
class WholeRun : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture object for each test and calls this before its body, so a
    // test may change the folders without affecting the next one.
    void SetUp() override {
        for (const char* folder : {"good", "mixed", "mixed/sub", "out"})
            std::filesystem::create_directories(work.path() / folder);
        test::writeFile(path("good/Good.repatch"), test::makePatch());
        test::writeFile(path("mixed/Good.repatch"), test::makePatch());
        // The expected statuses and counts below rely on this override making the conversion fail.
        // A change to it must keep the patch unconvertible.
        test::writeFile(path("mixed/Broken.repatch"), test::makePatch({{6, "abc"}}));
        test::writeFile(path("mixed/sub/Deep.repatch"), test::makePatch());
        // A default parameter image differs from what converting Good.repatch gives, so a test can
        // tell the earlier preset from a newly written one by its bytes.
        const PresetBytes earlier = encodePreset(ParameterImage{}, "Good");
        const std::string bytes(earlier.begin(), earlier.end());
        test::writeFile(path("out/Good.fxp"), bytes);
        // The digest is taken over the same bytes that were just written to out/Good.fxp, and the
        // source is the copy in mixed/, not the one in good/. Runs over mixed/ therefore report
        // one older preset of the same patch as replaced.
        test::writeFile(path("out/.murik-presets"), recordText({{"Good.fxp", path("mixed/Good.repatch"), sha256(bytes)}}));
    }

    // Expected texts are compared with what the program prints, so both sides must spell a path
    // alike, down to the separators.
    std::string path(const std::string& relative) const {
        // in the separators the program itself puts between names
        return platform::fromPath((work.path() / platform::toPath(relative)).make_preferred());
    }

    // Arguments name the work folder's entries; "@x" stands for the path of x.
    int run(const std::vector<std::string>& arguments) {
        // The first element is the program's name, as in a real argv, so the caller's arguments
        // start at index 1.
        std::vector<std::string> expanded{"murik-convert"};
        for (const std::string& argument : arguments)
            expanded.push_back(argument.starts_with('@') ? path(argument.substr(1)) : argument);
        // The pointers are collected in a second loop, once expanded has its final size. Taken
        // while it was still growing, they could dangle when the vector moved its strings.
        std::vector<const char*> argv;
        for (const std::string& argument : expanded) argv.push_back(argument.c_str());
        // Both streams are fixture members and are not cleared here, so a second run in the same
        // test would add to the first one's output.
        return runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    }

    // Every file and folder below the work folder, sorted, each file with its size and a digest of its bytes.
    std::string everythingOnDisk() const {
        // Directory iteration has no specified order. The set sorts the lines, so two listings of
        // an unchanged folder come out equal.
        std::set<std::string> entries;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(work.path())) {
            std::string line = platform::fromPath(entry.path().lexically_relative(work.path()));
            // A folder gets a line with its name alone, so even an empty new folder changes the
            // result.
            if (entry.is_regular_file()) {
                const std::string bytes = test::readFile(platform::fromPath(entry.path()));
                line.append(" ").append(std::to_string(bytes.size()));
                // std::hash need only agree with itself within one execution of the program. That
                // is enough here, since both listings compared come from the same test, but the
                // value must not be stored as an expectation.
                line.append(" ").append(std::to_string(std::hash<std::string>{}(bytes)));
            }
            entries.insert(line);
        }
        std::string text;
        for (const std::string& line : entries) text += line + "\n";
        return text;
    }

    test::TempFolder work;
    std::ostringstream out;
    std::ostringstream err;
};

struct ExitCase {
    const char* what;
    std::vector<std::string> arguments;
    int status;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing row
// instead of the raw bytes of the struct.
void PrintTo(const ExitCase& row, std::ostream* out) { *out << row.what; }

// The parameter comes through WithParamInterface because WholeRun already derives from
// testing::Test. TestWithParam would bring in a second Test base.
class ExitStatus : public WholeRun, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitStatus, SaysWhetherEveryFileConverted) {
    EXPECT_EQ(run(GetParam().arguments), GetParam().status) << out.str() << err.str();
}

// The rows fix three statuses: 0 when every patch converts, 1 when at least one fails, and 2 when
// there is nothing to convert or the command line is not accepted. A run over mixed/ gives 1
// because Good converts and Broken does not.
INSTANTIATE_TEST_SUITE_P(
    WholeRun, ExitStatus,
    testing::Values(ExitCase{"every file converted", {"--out", "@out", "@good"}, 0},
                    ExitCase{"one file failed", {"--out", "@out", "@mixed"}, 1},
                    ExitCase{"one file failed, quietly", {"--quiet", "--out", "@out", "@mixed"}, 1},
                    ExitCase{"one file failed, in JSON", {"--json", "--out", "@out", "@mixed"}, 1},
                    ExitCase{"one file failed, only checked", {"--check", "--out", "@out", "@mixed"}, 1},
                    ExitCase{"a patch that is not there", {"--out", "@out", "@good/Gone.repatch"}, 2},
                    ExitCase{"a folder without patches", {"--out", "@out", "@out"}, 2},
                    ExitCase{"every file checked", {"--check", "--out", "@out", "@good"}, 0},
                    ExitCase{"no path", {"--out", "@out"}, 2},
                    ExitCase{"an unknown option", {"--no-such-option", "@good"}, 2}));

TEST_F(WholeRun, AFailedFileIsReportedAndTheOthersAreWritten) {
    EXPECT_EQ(run({"--out", "@out", "@mixed"}), 1);
    // Two patches are counted, not three: without --recursive, mixed/sub/Deep.repatch is not
    // taken.
    EXPECT_NE(out.str().find("2 patches: 1 converted, 1 failed; 1 older preset of the same patch replaced."), std::string::npos) << out.str();
    // Encoding the same image and name as SetUp rebuilds the earlier preset's bytes, so the
    // content can be compared and not just the size.
    const PresetBytes earlier = encodePreset(ParameterImage{}, "Good");
    const std::string written = test::readFile(path("out/Good.fxp"));
    EXPECT_EQ(written.size(), 4152u);
    EXPECT_NE(written, std::string(earlier.begin(), earlier.end())) << "the earlier preset of Good was not replaced";
    // A numbered name would mean that the earlier preset was treated as another patch's file and
    // not as the older result of this one.
    EXPECT_FALSE(std::filesystem::exists(work.path() / "out" / "Good (2).fxp"));
    EXPECT_FALSE(std::filesystem::exists(work.path() / "out" / "Broken.fxp"));
}

// murik-convert leaves the report the plug-in leaves, in --out: for a run that is not clean.
struct ReportCase {
    // This becomes the last part of the test's name, so it must be unique in the table and made of
    // characters that GoogleTest accepts there.
    const char* name;
    std::vector<std::string> arguments;
    int status;
    bool reportWritten;         // a new report replaced the older one
    std::string lastLineStart;  // "@x" stands for the path of x
};

void PrintTo(const ReportCase& row, std::ostream* out) { *out << row.name; }

class RunReport : public WholeRun, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(RunReport, IsWrittenForARunThatIsNotCleanAndRemovedAfterOneThatIs) {
    const ReportCase& c = GetParam();
    const std::string report = path("out/Murik RE Converter report.txt");
    // Planting an older report makes the three outcomes distinguishable: replaced by a new one,
    // removed, or left as it was.
    test::writeFile(report, "an older report");
    EXPECT_EQ(run(c.arguments), c.status) << out.str() << err.str();
    const bool clean = c.status == 0;
    // A run that is not clean leaves a file either way, new or older. Only a clean run takes the
    // older one away.
    EXPECT_EQ(std::filesystem::exists(platform::toPath(report)), !clean);
    if (!clean) {
        // Only the fixed start is compared, since the date after it changes with each run. Where
        // no report is due, the file still begins with "an older report" and the comparison yields
        // false, matching reportWritten.
        EXPECT_EQ(test::readFile(report).starts_with("Murik RE Converter report\r\nDate: "), c.reportWritten);
    }
    std::string last = out.str();
    // This must stop the test, because pop_back on an empty string is undefined.
    ASSERT_TRUE(last.ends_with('\n')) << last;
    last.pop_back();
    // With a single line of output rfind gives npos, and adding 1 wraps to 0, so the whole line is
    // kept.
    last = last.substr(last.rfind('\n') + 1);
    // Everything after the "@" goes through path(), trailing text included. "failed
    // @mixed/Broken.repatch: " becomes "failed ", then the full path of mixed/Broken.repatch, then
    // ": ".
    const std::size_t at = c.lastLineStart.find('@');
    const std::string expected =
        at == std::string::npos ? c.lastLineStart : c.lastLineStart.substr(0, at) + path(c.lastLineStart.substr(at + 1));
    EXPECT_TRUE(last.starts_with(expected)) << last << "\ndoes not start with\n" << expected;
}

INSTANTIATE_TEST_SUITE_P(
    WholeRun, RunReport,
    testing::Values(ReportCase{"AFailure", {"--out", "@out", "@mixed"}, 1, true, "Report: @out/Murik RE Converter report.txt"},
                    ReportCase{"ACleanRunRemovesAnOlderOne", {"--out", "@out", "@mixed/sub"}, 0, false,
                               "1 patch: 1 converted, 0 failed."},
                    ReportCase{"NoReportAsked", {"--no-report", "--out", "@out", "@mixed"}, 1, false,
                               "failed @mixed/Broken.repatch: "},
                    ReportCase{"ACheckWritesNone", {"--check", "--out", "@out", "@mixed"}, 1, false,
                               "failed @mixed/Broken.repatch: "}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(WholeRun, NoReportLeavesTheOlderOneAsItWas) {
    const std::string report = path("out/Murik RE Converter report.txt");
    test::writeFile(report, "an older report");
    EXPECT_EQ(run({"--no-report", "--out", "@out", "@mixed"}), 1);
    // The whole content is compared here, where the table's NoReportAsked row only shows that no
    // new header was written.
    EXPECT_EQ(test::readFile(report), "an older report");
    EXPECT_EQ(out.str().find("Report: "), std::string::npos) << out.str();
}

// The presets stay; the closing lines and the exit status say that the report is missing.
TEST_F(WholeRun, AReportThatCannotBeWrittenFailsAloneAndSaysSo) {
    const std::string report = path("out/Murik RE Converter report.txt");
    test::writeFile(report, "an older report");
    std::filesystem::permissions(platform::toPath(report), std::filesystem::perms::owner_read);
    // Broken.repatch alone already makes the status 1, so it is the message checked next that
    // shows the report's own failure.
    EXPECT_EQ(run({"--out", "@out", "@mixed/sub", "@mixed/Good.repatch", "@mixed/Broken.repatch"}), 1);
    EXPECT_NE(out.str().find("\nthe report " + report + " is read-only: kept as it was\n"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(test::readFile(path("out/Good.fxp")).size(), 4152u);
    EXPECT_EQ(test::readFile(report), "an older report");
}

// A report that could not be written fails a run that is otherwise clean, however it prints.
class UnwrittenReport : public WholeRun, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(UnwrittenReport, FailsTheRunAndIsSaid) {
    // a rename needs a report, and a folder where it goes takes none
    std::filesystem::create_directories(work.path() / "alike");
    // The two names agree in their first 26 characters and differ only in the last, so their
    // shortened preset names clash. The second becomes "Brightness Lead Vers (2)": 20 characters
    // of the name and 4 of the suffix.
    test::writeFile(path("alike/Brightness Lead Version 2 A.repatch"), test::makePatch());
    test::writeFile(path("alike/Brightness Lead Version 2 B.repatch"), test::makePatch());
    std::filesystem::create_directories(work.path() / "out" / "Murik RE Converter report.txt");
    std::vector<std::string> arguments = GetParam();
    arguments.insert(arguments.end(), {"--out", "@out", "@alike"});
    // Both patches convert, so the status of 1 can only come from the report.
    EXPECT_EQ(run(arguments), 1) << out.str() << err.str();
    const std::string report = path("out/Murik RE Converter report.txt");
    if (GetParam() == std::vector<std::string>{"--json"}) {
        const nlohmann::json reports = nlohmann::json::parse(out.str())["reports"];
        // An assertion, because the next lines index the first element.
        ASSERT_EQ(reports.size(), 1u) << out.str();
        EXPECT_EQ(reports[0]["path"], report);
        EXPECT_TRUE(reports[0]["problem"].is_string()) << out.str();
    } else {
        // The message may go to either stream, so both are searched together.
        const std::string said = out.str() + err.str();
        EXPECT_NE(said.find("The report could not be written to " + report + ": "), std::string::npos) << said;
    }
    EXPECT_EQ(test::readFile(path("out/Brightness Lead Vers (2).fxp")).size(), 4152u) << "the presets stay";
}

INSTANTIATE_TEST_SUITE_P(WholeRun, UnwrittenReport,
                         testing::Values(std::vector<std::string>{}, std::vector<std::string>{"--quiet"},
                                         std::vector<std::string>{"--json"}));

// Temporaries of ended runs removed in subfolders are counted in the report's counts line too.
TEST_F(WholeRun, TheReportCountsTemporariesRemovedInSubfolders) {
    constexpr std::uint32_t kNoProcess = 2147483644;  // no system hands out this id
    std::filesystem::create_directories(work.path() / "out" / "sub");
    // Each file needs its own sequence number. With the same one the second write would reuse the
    // first name and only one file would be counted.
    for (const std::uint64_t sequence : {1, 2}) {
        const std::string temporary = path("out/sub/" + platform::temporaryFileName(kNoProcess, sequence));
        // The write comes before the time is set back, since writing would make the file recent
        // again.
        test::writeFile(temporary, "x");
        // an hour old and more, as a run takes those of ended runs to be
        std::filesystem::last_write_time(platform::toPath(temporary),
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
    }
    // With --recursive the run also covers mixed/sub, and so out/sub where the temporaries lie.
    // Good and Deep convert and Broken fails, which gives the 3, 2 and 1 of the counts line.
    EXPECT_EQ(run({"--recursive", "--out", "@out", "@mixed"}), 1) << out.str() << err.str();
    const std::string report = test::readFile(path("out/Murik RE Converter report.txt"));
    EXPECT_NE(report.find("\r\n3 patches: 2 converted, 1 failed; 1 older preset of the same patch replaced; 2 "
                          "temporary files removed.\r\n"),
              std::string::npos)
        << report;
}

TEST_F(WholeRun, TheReportOfAJsonRunIsNamedInIt) {
    EXPECT_EQ(run({"--json", "--out", "@out", "@mixed"}), 1);
    // A null problem marks a report that was written; a report that could not be written has a
    // string there.
    const nlohmann::json named{{"path", path("out/Murik RE Converter report.txt")}, {"problem", nullptr}};
    EXPECT_EQ(nlohmann::json::parse(out.str())["reports"], nlohmann::json::array({named})) << out.str();
    EXPECT_TRUE(std::filesystem::exists(work.path() / "out" / "Murik RE Converter report.txt"));
}

// --quiet leaves out what went well, never what failed: a line for every failed file.
TEST_F(WholeRun, QuietlyEveryFailedFileStillHasItsLine) {
    std::filesystem::create_directories(work.path() / "many");
    test::writeFile(path("many/A.repatch"), test::makePatch());
    // B, C and E fail from different content: two different overrides and an empty file. The valid
    // A and D stand among them, so a failure in the middle must not end the run.
    test::writeFile(path("many/B.repatch"), test::makePatch({{6, "abc"}}));
    test::writeFile(path("many/C.repatch"), "");
    test::writeFile(path("many/D.repatch"), test::makePatch());
    test::writeFile(path("many/E.repatch"), test::makePatch({{35, "not a number"}}));
    EXPECT_EQ(run({"--quiet", "--out", "@out", "@many"}), 1);
    std::string printed = "\n";  // so that the first line, too, follows a line end
    printed += out.str();
    for (const char* failed : {"B.repatch", "C.repatch", "E.repatch"}) {
        const std::string source = platform::fromPath(work.path() / "many" / failed);
        // The leading line end ties the match to the start of a line, and the source path ties it
        // to this file.
        EXPECT_NE(printed.find("\nfailed " + source + ": "), std::string::npos) << failed << " in:" << printed;
    }
    EXPECT_EQ(printed.find("\nconverted "), std::string::npos) << printed;
    // D comes after two failed files in name order and must still be converted.
    EXPECT_EQ(test::readFile(path("out/D.fxp")).size(), 4152u);
}

struct CheckCase {
    const char* what;
    std::vector<std::string> options;
    std::string outputFolder;
};

void PrintTo(const CheckCase& row, std::ostream* out) { *out << row.what; }

class CheckOnly : public WholeRun, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckOnly, WritesNothing) {
    const std::string before = everythingOnDisk();
    std::vector<std::string> arguments = GetParam().options;
    // The shared arguments follow the row's own options, and mixed/ is the input in each case.
    arguments.insert(arguments.end(), {"--check", "--out", GetParam().outputFolder, "@mixed"});
    // The status of 1 shows that the patches were really examined and Broken was found, so an
    // unchanged disk does not come from a run that did nothing.
    EXPECT_EQ(run(arguments), 1) << out.str() << err.str();
    // The listing covers the whole work folder, so a replaced preset, a changed record, a new
    // report or a created out/new or out/sub would each show as a difference.
    EXPECT_EQ(everythingOnDisk(), before);
}

INSTANTIATE_TEST_SUITE_P(
    WholeRun, CheckOnly,
    testing::Values(CheckCase{"over an earlier preset", {}, "@out"},
                    CheckCase{"into a subfolder it would mirror", {"--recursive"}, "@out"},
                    CheckCase{"into a folder that is not there", {}, "@out/new"},
                    CheckCase{"with a JSON report", {"--json"}, "@out"},
                    CheckCase{"quietly", {"--quiet"}, "@out"}));

}  // namespace
}  // namespace murik::cli
