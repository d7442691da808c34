// --check against the real run over the same cases, as one table: a check predicts every
// status, preset name, failure and exit status the real run then has, and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "convert/preset_writer.h"
#include "platform/files.h"
#include "tests/support/patch_builder.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

namespace murik::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kUsageError = 2;

struct PredictionCase {
    // Also the end of the test's name, so it is made of letters and digits and used once.
    const char* name;
    // Makes the case in the work folder, given the path of an entry by its relative name.
    std::function<void(const std::function<std::string(const std::string&)>& at)> make;
    // Paths are marked rather than written out, because the table is built before a test has its
    // work folder.
    std::vector<std::string> arguments;  // "@x" stands for the path of x
    int status;                          // the exit status of both runs
    std::vector<std::string> statuses;   // each file's status in the real run
};

void PrintTo(const PredictionCase& c, std::ostream* out) { *out << c.name; }

class CheckPredicts : public testing::TestWithParam<PredictionCase> {
protected:
    std::string at(const std::string& relative) const {
        // make_preferred puts in the platform's own separators, so the table can write "out/A.fxp"
        // on Windows too.
        return platform::fromPath((work.path() / platform::toPath(relative)).make_preferred());
    }

    struct Run {
        int status;
        json report;      // none after a usage error
        std::string err;  // the usage error's message
    };

    Run run(bool check) {
        std::vector<std::string> words{"murik-convert", "--json"};
        if (check) words.push_back("--check");
        for (const std::string& argument : GetParam().arguments)
            words.push_back(argument.starts_with('@') ? at(argument.substr(1)) : argument);
        // argv holds pointers into words, so it is filled only once words is complete: a later
        // push_back could move the strings and leave the pointers dangling.
        std::vector<const char*> argv;
        for (const std::string& word : words) argv.push_back(word.c_str());
        std::ostringstream out, err;
        const int status = runCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
        // A usage error leaves the output empty, and parsing an empty string would throw, so the
        // report stays null and the message is in err.
        return {status, out.str().empty() ? json() : json::parse(out.str()), err.str()};
    }

    std::string onDisk() const {
        std::string listing;
        // The iterator lists a link to a folder without entering it. In the link cases the target
        // is in the work folder too, so a file written through the link would still be seen at its
        // own path.
        for (const auto& entry : fs::recursive_directory_iterator(work.path()))
            listing += platform::fromPath(entry.path()) + (entry.is_regular_file() ? " file\n" : "\n");
        return listing;
    }

    test::TempFolder work;
};

TEST_P(CheckPredicts, WhatTheRealRunMeets) {
    const PredictionCase& c = GetParam();
    // Only in is made here; whether out exists, and as what, is left to the case.
    fs::create_directories(work.path() / "in");
    try {
        c.make([this](const std::string& relative) { return at(relative); });
    } catch (const fs::filesystem_error& error) {
        // Wine makes no links from inside; tests/cli/typed_mistakes.sh makes them from the shell there
        GTEST_SKIP() << "cannot make the case here: " << error.what();
    }
    const std::string before = onDisk();

    // The check has to come first: the real run leaves its presets in out, and a check after it
    // would predict a second run, not this one.
    const Run checked = run(true);
    EXPECT_EQ(onDisk(), before) << "--check wrote";
    const Run real = run(false);

    EXPECT_EQ(checked.status, c.status) << checked.err;
    EXPECT_EQ(real.status, c.status) << real.err;
    if (c.status == kUsageError) {
        // said before any work, the same for both: nothing converted, nothing written
        EXPECT_EQ(onDisk(), before) << "a usage error wrote";
        EXPECT_TRUE(checked.report.is_null() && real.report.is_null());
        EXPECT_FALSE(real.err.empty());
        EXPECT_EQ(checked.err, real.err);
        // The reports are null here, and the code below reads them as objects.
        return;
    }
    const json& predicted = checked.report["files"];
    const json& met = real.report["files"];
    ASSERT_EQ(met.size(), c.statuses.size()) << real.report.dump(2);
    ASSERT_EQ(predicted.size(), met.size()) << checked.report.dump(2);
    for (std::size_t i = 0; i < met.size(); ++i) {
        EXPECT_EQ(met[i]["status"], c.statuses[i]) << met[i].dump(2);
        // "converted" is the one status a check words differently; a source that will fail must
        // already be told as "failed".
        EXPECT_EQ(predicted[i]["status"], met[i]["status"] == "converted" ? json("checked") : met[i]["status"]);
        // These must match value for value, so the check has to reach the same preset path, the
        // same rename and the same diagnostics without writing. Each entry must hold all nine
        // keys, as a const json cannot be indexed by one that is absent.
        for (const char* key :
             {"source", "preset", "renamedFrom", "replaced", "error", "field", "line", "reason", "diagnostics"})
            EXPECT_EQ(predicted[i][key], met[i][key]) << key << " of " << met[i]["source"];
    }
    EXPECT_EQ(checked.report["checked"], real.report["converted"]);
    EXPECT_EQ(checked.report["failed"], real.report["failed"]);
    for (const char* key : {"otherPatchesPresetsKept", "olderPresetsReplaced"})
        EXPECT_EQ(checked.report[key], real.report[key]) << key;
    // --check writes no report, and names each that the real run could not write
    json problems = json::array();
    // The list starts as an empty array, not as null, so a real run without a report problem
    // equals an empty "reports" in the check. A report with a null problem is passed over.
    for (const json& report : real.report["reports"])
        if (!report["problem"].is_null()) problems.push_back(report);
    EXPECT_EQ(checked.report["reports"], problems);
}

const std::string kPatch = test::makePatch();

void patches(const std::function<std::string(const std::string&)>& at, std::initializer_list<const char*> names,
             const std::string& text = kPatch) {
    for (const char* name : names) test::writeFile(at(name), text);
}

// An earlier run's preset of the patch named `programName`, at `name` in out/.
void olderPreset(const std::function<std::string(const std::string&)>& at, const std::string& name,
                 const std::string& programName) {
    fs::create_directories(platform::toPath(at("out")));
    // The values are left at their defaults, since the cases tell presets apart by program name
    // and record.
    const PresetBytes bytes = encodePreset(ParameterImage{}, programName);
    test::writeFile(at("out/" + name), std::string(bytes.begin(), bytes.end()));
}

// The exit status is 0 when all sources convert, even renamed or with a value out of range. It is
// 1 when a source fails or a report that is needed cannot be written, and 2 for a usage error,
// which has no statuses to list.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckPredicts,
    testing::Values(
        PredictionCase{"AllConvert", [](const auto& at) { patches(at, {"in/A.repatch", "in/B.repatch"}); },
                       {"--out", "@out", "@in"}, 0, {"converted", "converted"}},
        PredictionCase{"AMalformedPatch",
                       [](const auto& at) {
                           patches(at, {"in/A.repatch"});
                           // Field 6 is no number, which fails the patch. Field 35 is out of range
                           // besides, so the two runs must also agree on the diagnostics of a file
                           // that fails.
                           patches(at, {"in/Bad.repatch"}, test::makePatch({{6, "abc"}, {35, "9"}}));
                       },
                       {"--out", "@out", "@in"}, 1, {"converted", "failed"}},
        PredictionCase{"AValueOutOfRange",
                       [](const auto& at) { patches(at, {"in/Odd.repatch"}, test::makePatch({{35, "9"}})); },
                       {"--out", "@out", "@in"}, 0, {"converted"}},
        PredictionCase{"AReadOnlyPreset",
                       [](const auto& at) {
                           patches(at, {"in/A.repatch", "in/B.repatch"});
                           olderPreset(at, "A.fxp", "A");
                           // The record ties A.fxp to in/A.repatch, so the run means to replace
                           // it, and the permission set next makes that fail. B converts all the
                           // same: one failure does not end the run.
                           test::writeRecordOf(at("out"), {{"A.fxp", at("in/A.repatch")}});
                           fs::permissions(platform::toPath(at("out/A.fxp")), fs::perms::owner_read);
                       },
                       {"--out", "@out", "@in"}, 1, {"failed", "converted"}},
        PredictionCase{"ANameHeldByAnotherPatchsPreset",
                       [](const auto& at) {
                           patches(at, {"in/A.repatch"});
                           // With another program name and no record, this file is not A's to
                           // replace, yet A still converts.
                           olderPreset(at, "A.fxp", "Another");
                       },
                       {"--out", "@out", "@in"}, 0, {"converted"}},
        PredictionCase{"AnOlderPresetOfTheSamePatch",
                       [](const auto& at) {
                           patches(at, {"in/A.repatch", "in/B.repatch"});
                           olderPreset(at, "A (2).fxp", "A");
                           olderPreset(at, "A.fxp", "Another");
                           // The preset says "b" while the patch is B, so the record written next
                           // is what ties them. It also gives "A (2).fxp" to A, though A.fxp is
                           // held by another patch.
                           olderPreset(at, "B.fxp", "b");
                           test::writeRecordOf(at("out"), {{"A (2).fxp", at("in/A.repatch")}, {"B.fxp", at("in/B.repatch")}});
                       },
                       {"--out", "@out", "@in"}, 0, {"converted", "converted"}},
        PredictionCase{"AnOutThatIsAFile",
                       [](const auto& at) {
                           patches(at, {"in/A.repatch"});
                           test::writeFile(at("out"), "a file");
                       },
                       {"--out", "@out", "@in"}, kUsageError, {}},
        PredictionCase{"AnOutBelowAFile",
                       [](const auto& at) {
                           patches(at, {"in/A.repatch"});
                           // No folder can be made below a file. This is told before any source is
                           // converted, so A gets no entry at all.
                           test::writeFile(at("out"), "a file");
                       },
                       {"--out", "@out/deeper", "@in"}, kUsageError, {}},
        PredictionCase{"AMirroredFolderWhereAFileStands",
                       [](const auto& at) {
                           fs::create_directories(platform::toPath(at("in/sub")));
                           patches(at, {"in/A.repatch", "in/sub/B.repatch"});
                           fs::create_directories(platform::toPath(at("out")));
                           // in/sub is mirrored as out/sub, and a file stands there, so B fails. A
                           // goes straight into out and converts, which makes this status 1 and
                           // not a usage error.
                           test::writeFile(at("out/sub"), "a file");
                       },
                       {"--recursive", "--out", "@out", "@in"}, 1, {"converted", "failed"}},
        PredictionCase{"ANameTakenEarlierInTheRun",
                       [](const auto& at) {
                           // The names differ only in their last letter, the 27th character, and
                           // want the same preset name, so the second has to give way.
                           patches(at, {"in/Brightness Lead Version 2 A.repatch", "in/Brightness Lead Version 2 B.repatch"});
                       },
                       {"--out", "@out", "@in"}, 0, {"converted", "converted"}},
        PredictionCase{"ANameTakenByAFailedSourceIsFree",
                       [](const auto& at) {
                           // The empty patch fails, and its name is not held for it: the check
                           // must leave it free for B just as the real run does.
                           patches(at, {"in/Brightness Lead Version 2 A.repatch"}, "");
                           patches(at, {"in/Brightness Lead Version 2 B.repatch"});
                       },
                       {"--out", "@out", "@in"}, 1, {"failed", "converted"}},
        PredictionCase{"AMissingSource", [](const auto&) {}, {"--out", "@out", "@in/Gone.repatch"}, kUsageError, {}},
        PredictionCase{"AnEmptyPath", [](const auto&) {}, {"--out", "@out", ""}, kUsageError, {}},
        PredictionCase{"AnOutThatIsALinkToNothing",
                       [](const auto& at) {
                           patches(at, {"in/A.repatch"});
                           // Nothing makes gone, so out is there as a link but leads nowhere.
                           fs::create_symlink(platform::toPath(at("gone")), platform::toPath(at("out")));
                       },
                       {"--out", "@out", "@in"}, kUsageError, {}},
        PredictionCase{"AnOutThatIsALinkToAFolder",
                       [](const auto& at) {
                           patches(at, {"in/A.repatch"});
                           fs::create_directories(platform::toPath(at("elsewhere")));
                           // The export folder itself may be a link, as long as a folder is behind
                           // it; the next two cases put the link below it.
                           fs::create_directory_symlink(platform::toPath(at("elsewhere")), platform::toPath(at("out")));
                       },
                       {"--out", "@out", "@in"}, 0, {"converted"}},
        PredictionCase{"AMirroredFolderThatIsALink",
                       [](const auto& at) {
                           fs::create_directories(platform::toPath(at("in/Soft")));
                           patches(at, {"in/A.repatch", "in/Soft/B.repatch"});
                           fs::create_directories(platform::toPath(at("out")));
                           fs::create_directories(platform::toPath(at("outside")));
                           // Below the export folder a link is refused even when its folder
                           // exists: B fails and is not written to outside, while A converts into
                           // out.
                           fs::create_directory_symlink(platform::toPath(at("outside")), platform::toPath(at("out/Soft")));
                       },
                       {"--recursive", "--out", "@out", "@in"}, 1, {"converted", "failed"}},
        PredictionCase{"AMirroredFolderThatIsALinkToNothing",
                       [](const auto& at) {
                           fs::create_directories(platform::toPath(at("in/Soft")));
                           patches(at, {"in/Soft/B.repatch"});
                           fs::create_directories(platform::toPath(at("out")));
                           fs::create_directory_symlink(platform::toPath(at("gone")), platform::toPath(at("out/Soft")));
                       },
                       {"--recursive", "--out", "@out", "@in"}, 1, {"failed"}},
        PredictionCase{"APresetThatIsALinkToAnOlderPresetOfItsPatch",
                       [](const auto& at) {
                           patches(at, {"in/A.repatch", "in/B.repatch"});
                           // olderPreset makes out first, so "out/../A.fxp" leads to A.fxp beside
                           // out, and out is there for the link that the next line puts in it.
                           olderPreset(at, "../A.fxp", "A");
                           fs::create_symlink(platform::toPath(at("A.fxp")), platform::toPath(at("out/A.fxp")));
                       },
                       {"--out", "@out", "@in"}, 0, {"converted", "converted"}},
        PredictionCase{"AReadOnlyReportWhereOneIsNeeded",
                       [](const auto& at) {
                           // This pair brings a rename and so needs a report. Both sources
                           // convert, but the report cannot replace the read-only file, and that
                           // alone raises the exit status to 1.
                           patches(at, {"in/Brightness Lead Version 2 A.repatch", "in/Brightness Lead Version 2 B.repatch"});
                           fs::create_directories(platform::toPath(at("out")));
                           test::writeFile(at("out/Murik RE Converter report.txt"), "the user's");
                           fs::permissions(platform::toPath(at("out/Murik RE Converter report.txt")), fs::perms::owner_read);
                       },
                       {"--out", "@out", "@in"}, 1, {"converted", "converted"}},
        PredictionCase{"AReadOnlyReportAfterACleanRun",
                       [](const auto& at) {
                           patches(at, {"in/A.repatch"});
                           fs::create_directories(platform::toPath(at("out")));
                           // A single plain conversion needs no report, so the same read-only file
                           // does not matter and the status stays 0.
                           test::writeFile(at("out/Murik RE Converter report.txt"), "the user's");
                           fs::permissions(platform::toPath(at("out/Murik RE Converter report.txt")), fs::perms::owner_read);
                       },
                       {"--out", "@out", "@in"}, 0, {"converted"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace murik::cli
