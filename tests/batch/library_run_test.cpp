/*
 * Runs whole lists of sources through runLibrary and checks its two results against each other and
 * the disk: the outcome returned for each source, and the calls a recording listener received on
 * the way. The fixture keeps patches and presets in separate temporary folders, so a listing of
 * the output side shows exactly what a run wrote. Sources are either built by hand or collected by
 * scanFolder, which can also hand over entries that already carry a failure. The parameterised
 * suite at the end sets up one obstacle per row and checks the message, the field and the reason
 * in words.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "batch/library_run.h"
#include "batch/library_scan.h"
#include "convert/default_image.h"
#include "convert/preset_writer.h"
#include "platform/files.h"
#include "platform/temporary_names.h"
#include "tests/support/patch_builder.h"
#include "tests/support/records.h"
#include "tests/support/temp_folder.h"

namespace murik {
namespace {

// A string rather than a char, so that it can start or join a chain of + with literals. Expected
// paths are compared as text and must use the platform's own separator.
const std::string kSep(1, platform::pathSeparator());

// Records what the run tells, and ends it before source `stopBefore`.
class Listener final : public LibraryRunListener {
public:
    // Asked before each source with the number already done, so returning false at done == 2
    // leaves the third source untouched. The question is recorded even when the answer ends the
    // run.
    bool carryOn(std::size_t done, std::size_t total) override {
        asked.push_back(std::to_string(done) + "/" + std::to_string(total));
        return done < stopBefore;
    }
    void diagnostic(const std::string& source, const Diagnostic& diagnostic) override {
        diagnostics.push_back(source + ": " + std::to_string(diagnostic.code));
    }
    // Here done already includes the source just finished, so the first call carries 1 where the
    // first carryOn carried 0.
    void fileDone(const SourceOutcome& outcome, std::size_t done, std::size_t) override {
        finished.push_back(std::to_string(done) + " " + outcome.source);
    }
    void temporariesRemoved(const std::string& folder, std::size_t count) override {
        removed.push_back(folder + ": " + std::to_string(count));
    }

    // The largest value, which no count of sources reaches, so a run goes to its end unless a test
    // lowers it.
    std::size_t stopBefore = SIZE_MAX;
    std::vector<std::string> asked;
    std::vector<std::string> diagnostics;
    std::vector<std::string> finished;
    std::vector<std::string> removed;
};

class LibraryRun : public ::testing::Test {
protected:
    // Writes a generated patch and returns its path; values maps a field number to the text that
    // replaces that field's usual one.
    std::string patch(const std::string& name, const std::map<int, std::string>& values = {}) {
        const std::string path = patches.file(name);
        test::writeFile(path, test::makePatch(values));
        return path;
    }

    std::vector<SourceOutcome> run(const std::vector<LibrarySource>& sources, bool check = false) {
        // The output folder is a subfolder that does not exist beforehand, so an empty listing of
        // out proves that the run did not even create it.
        return runLibrary(sources, {out.file("presets"), check}, working, defaults, listener);
    }

    std::string preset(const std::string& relative) const { return out.file("presets") + kSep + relative; }

    test::TempFolder patches;
    test::TempFolder out;
    const ParameterImage defaults = makeDefaultImage();
    // Shared by all runs of one test, and by the direct conversion in the first test.
    ParameterImage working{};
    Listener listener;
};

TEST_F(LibraryRun, EachPresetGoesIntoItsSourcesFolderMadeAsNeededWithThatFolderInside) {
    // Braced lists are evaluated left to right, so the patches are written in the order they are
    // listed, before the run starts.
    const std::vector<SourceOutcome> outcomes =
        run({{patch("Pad.repatch"), ""}, {patch("Bass.repatch"), "Low" + kSep + "Deep"}});
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0].preset, preset("Pad.fxp"));
    EXPECT_EQ(outcomes[1].preset, preset("Low" + kSep + "Deep" + kSep + "Bass.fxp"));

    // the same bytes as one conversion straight into that folder, whose text the preset holds
    const std::string written = test::readFile(*outcomes[1].preset);
    // Removed so that the conversion below must write the file anew; otherwise the comparison
    // could pass on the bytes the run left.
    platform::removeFile(*outcomes[1].preset);
    class Quiet final : public DiagnosticSink {
        void diagnostic(const Diagnostic&) override {}
    } quiet;
    // Source, target folder and preset name: the run must arrive at the same three from the path
    // and folder of its source.
    const ConversionJob job{patches.file("Bass.repatch"), preset("Low" + kSep + "Deep"), "Bass"};
    ASSERT_TRUE(convertPatch(working, defaults, job, quiet).converted());
    EXPECT_EQ(test::readFile(*outcomes[1].preset), written);
}

// The renamed one names the file that holds its name as the run spelled it.
TEST_F(LibraryRun, NamesAreTakenPerFolder) {
    // The three names differ only in case, so each needs a folder of its own: on a file system
    // that ignores case they would be one file.
    for (const char* folder : {"1", "2", "3"}) std::filesystem::create_directory(platform::toPath(patches.file(folder)));
    // The first and third sources both go to "a", where Pad and PAD count as the same name, so the
    // later one becomes "PAD (2)". The second is alone in "b" and keeps its name.
    const std::vector<SourceOutcome> outcomes = run({{patch("1" + kSep + "Pad.repatch"), "a"},
                                                     {patch("2" + kSep + "pad.repatch"), "b"},
                                                     {patch("3" + kSep + "PAD.repatch"), "a"}});
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(outcomes[1].preset, preset("b" + kSep + "pad.fxp"));
    EXPECT_EQ(outcomes[2].preset, preset("a" + kSep + "PAD (2).fxp"));
    ASSERT_TRUE(outcomes[2].placement);
    EXPECT_EQ(outcomes[2].placement->wantedPath, preset("a" + kSep + "Pad.fxp"));
    // The name was claimed by an earlier source of this run, which is told apart from one held by
    // a file or folder already there.
    EXPECT_EQ(outcomes[2].placement->change, NameChange::takenInRun);
}

TEST_F(LibraryRun, OnePatchGivenThreeWaysConvertsOnce) {
    const std::string deep = patch("Deep.repatch");
    // An extra "." step and a doubled separator spell the same file differently, so comparing the
    // given texts would not find the repeats.
    const std::string dotted = patches.path().string() + kSep + "." + kSep + "Deep.repatch";
    const std::string doubled = patches.path().string() + kSep + kSep + "Deep.repatch";
    const std::vector<SourceOutcome> outcomes = run({{deep, ""}, {doubled, ""}, {dotted, ""}});
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_TRUE(outcomes[0].converted());
    // A repeat is neither converted nor failed but skipped, and both repeats name the first
    // spelling given, not the one just before them.
    for (const std::size_t later : {1u, 2u}) {
        EXPECT_FALSE(outcomes[later].converted());
        EXPECT_FALSE(outcomes[later].failure.has_value());
        EXPECT_EQ(outcomes[later].skipped, "given before as " + deep);
    }
    EXPECT_EQ(test::listingOf(out.file("presets")), "Deep.fxp");
}

// One folder given once can still hold one file twice: each name of a hard link is a patch of
// the scan, and the later is the earlier one given again, while the other patches, which share
// no file with any, all convert.
TEST_F(LibraryRun, AHardLinkInAScannedFolderIsThePatchGivenBefore) {
    const std::string first = patch("A.repatch");
    // Shares no file with the others, so it must convert even though a repeat stands before it in
    // the list.
    patch("C.repatch");
    // A second name for the same file content on disk: the two paths differ even when written out
    // in full, so only the identity of the file can show the repeat.
    std::filesystem::create_hard_link(platform::toPath(first), platform::toPath(patches.file("B.repatch")));
    std::vector<LibrarySource> sources;
    ScanTally tally;
    ASSERT_TRUE(scanFolder(platform::fromPath(patches.path()), "", false, sources, tally));
    const std::vector<SourceOutcome> outcomes = run(sources);
    // The indexes below rely on the scan giving A, B and C in that order, with B the later name of
    // the link.
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_TRUE(outcomes[0].converted());
    EXPECT_EQ(outcomes[1].skipped, "given before as " + first);
    EXPECT_TRUE(outcomes[2].converted());
    EXPECT_EQ(test::listingOf(out.file("presets")), "A.fxp C.fxp");
}

TEST_F(LibraryRun, AMissingPatchGivenTwiceIsKnownByItsFullPath) {
    const std::string missing = patches.file("Missing.repatch");
    const std::vector<SourceOutcome> outcomes =
        run({{missing, ""}, {patches.path().string() + kSep + "." + kSep + "Missing.repatch", ""}});
    // With no file on disk to identify, the match has to come from the path once its "." step is
    // resolved. The failure is then reported once, and the second entry is a skip.
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].failure.has_value());
    EXPECT_EQ(outcomes[1].skipped, "given before as " + missing);
}

TEST_F(LibraryRun, AStopEndsTheRunBeforeTheNextSource) {
    // carryOn answers 2 < 2 with false, so A and B finish and C is never begun.
    listener.stopBefore = 2;
    const std::vector<SourceOutcome> outcomes =
        run({{patch("A.repatch"), ""}, {patch("B.repatch"), ""}, {patch("C.repatch"), ""}});
    // The result is shorter than the list of sources: one the run did not reach has no outcome at
    // all, not an empty one.
    EXPECT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(listener.asked, (std::vector<std::string>{"0/3", "1/3", "2/3"}));
    EXPECT_EQ(listener.finished, (std::vector<std::string>{"1 " + patches.file("A.repatch"), "2 " + patches.file("B.repatch")}));
    EXPECT_EQ(out.listing(), "presets");
    EXPECT_FALSE(std::filesystem::exists(platform::toPath(preset("C.fxp"))));
}

TEST_F(LibraryRun, FailuresSayWhatWentWrongAndDiagnosticsNameTheirSource) {
    const std::string odd = patch("Odd.repatch", {{35, "9"}});
    // The second source arrives with its failure already set, as a scan hands over a folder it
    // could not list. The run passes that text on unchanged and goes on to the next source.
    const std::vector<SourceOutcome> outcomes =
        run({{patches.file("Missing.repatch"), ""}, {patches.file("Gone"), "Gone", std::nullopt, ConversionFailure{"cannot read the folder: gone"}},
             {odd, ""}});
    ASSERT_EQ(outcomes.size(), 3u);
    ASSERT_FALSE(outcomes[0].converted());
    // Only the start is compared, as the rest is the system's own text.
    EXPECT_EQ(outcomes[0].failure->text.rfind("cannot read the patch: ", 0), 0u) << outcomes[0].failure->text;
    ASSERT_FALSE(outcomes[1].converted());
    EXPECT_EQ(outcomes[1].failure->text, "cannot read the folder: gone");
    EXPECT_TRUE(outcomes[2].converted());
    // A value out of range does not stop the conversion. It is kept in the outcome as well as told
    // to the listener, and the two failed sources add nothing there.
    EXPECT_EQ(outcomes[2].diagnostics.size(), 1u);
    EXPECT_EQ(listener.diagnostics, (std::vector<std::string>{odd + ": 2"}));
}

// Why a folder does not open as a patch. Windows itself says only "access denied"; the folder's
// attributes tell it apart.
#ifdef _WIN32
const std::string kFolderOpenFailure = "the path is a folder";
#else
// Taken from the system rather than spelled out, because the wording differs between C libraries.
const std::string kFolderOpenFailure = std::strerror(EISDIR);
#endif

// Between the scan and the run (a drop, then CONVERT) anything may happen on the disk.
TEST_F(LibraryRun, APatchThatBecameAFolderAfterTheScanFailsAsAFolder) {
    patch("A.repatch");
    const std::string b = patch("B.repatch");
    std::vector<LibrarySource> sources;
    ScanTally tally;
    ASSERT_TRUE(scanFolder(platform::fromPath(patches.path()), "", false, sources, tally));
    // The file has to go first, as a folder cannot be created under a name a file still holds.
    std::filesystem::remove(platform::toPath(b));
    std::filesystem::create_directories(platform::toPath(b));
    const std::vector<SourceOutcome> outcomes = run(sources);
    ASSERT_EQ(outcomes.size(), 2u);
    // A shows that the changed source fails alone and does not end the run.
    EXPECT_TRUE(outcomes[0].converted());
    ASSERT_TRUE(outcomes[1].failure.has_value());
    EXPECT_EQ(outcomes[1].failure->text, "cannot read the patch: " + kFolderOpenFailure);
}

TEST_F(LibraryRun, ACheckWritesNothingAndMakesNoFolder) {
    const std::vector<SourceOutcome> outcomes = run({{patch("Pad.repatch"), "sub"}}, true);
    ASSERT_EQ(outcomes.size(), 1u);
    // A check still works out where the preset would go, so the outcome carries a path to a file
    // that does not exist.
    EXPECT_EQ(outcomes[0].preset, preset("sub" + kSep + "Pad.fxp"));
    EXPECT_EQ(out.listing(), "");
}

TEST_F(LibraryRun, EachFolderWrittenIntoLosesItsDeadTemporariesOnceAndTheListenerHearsHowMany) {
    const std::string sub = preset("sub");
    ASSERT_EQ(platform::createFolders(sub), std::nullopt);
    // Two leftovers lie in the subfolder and one directly in the presets folder, so the counts
    // show which folder each report is about.
    const std::vector<std::string> ended{sub + kSep + platform::temporaryFileName(1234, 1), sub + kSep + platform::temporaryFileName(1234, 2),
                                         preset(platform::temporaryFileName(1234, 3))};
    for (const std::string& temporary : ended) {
        test::writeFile(temporary, "x");
        // Age is what marks a temporary as left over; freshly written, these would be kept as
        // belonging to a live run.
        test::writtenAgo(temporary, test::kLongAgo);
    }
    const std::string pad = patch("Pad.repatch");

    // The check has to come before the real run: if it removed anything, the counts expected
    // further down would be too low.
    run({{pad, "sub"}}, true);
    EXPECT_EQ(listener.removed, std::vector<std::string>{}) << "a check writes nothing and removes nothing";

    const std::vector<SourceOutcome> outcomes = run({{pad, "sub"}, {patch("Bass.repatch"), "sub"}, {patch("Lead.repatch"), ""}});
    ASSERT_EQ(outcomes.size(), 3u);
    // Two sources go to "sub" but it is reported once, with both its files. The order follows the
    // first source that writes into each folder.
    EXPECT_EQ(listener.removed, (std::vector<std::string>{sub + ": 2", out.file("presets") + ": 1"}));
    EXPECT_EQ(test::listingOf(sub), "Bass.fxp Pad.fxp");
}

TEST_F(LibraryRun, ASkippedSourceIsNeitherConvertedNorFailed) {
    // The last value is the reason for skipping, set before the run as a scan would do. The path
    // itself does not exist, yet no read failure is reported, so the reason is taken ahead of
    // opening it.
    const std::vector<SourceOutcome> outcomes =
        run({{patches.file("Linked"), "", std::nullopt, {}, std::string("a linked folder is not entered")}});
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].converted());
    EXPECT_FALSE(outcomes[0].failure.has_value());
    EXPECT_EQ(outcomes[0].skipped, "a linked folder is not entered");
    EXPECT_EQ(outcomes[0].preset, std::nullopt);
    EXPECT_EQ(out.listing(), "") << "nothing written, no folder made";
}

TEST_F(LibraryRun, ASourcesOwnOutputFolderReplacesTheRunsOne) {
    const std::string beside = out.file("beside");
    // The source's own output folder takes the place of the run's, and its subfolder is still
    // added below it. Without either, the run's folder comes back as it is, with no separator at
    // the end.
    EXPECT_EQ(presetFolderOf({"x", "sub", beside}, "ignored"), beside + kSep + "sub");
    EXPECT_EQ(presetFolderOf({"x", ""}, "top"), "top");
}

// Every way a source of a run can fail gives why in plain words, beside the system's own text;
// what never opened, or is empty, points at no field and line.
struct ReasonCase {
    // Also becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    // Makes the source and what stands in the way; gives the source.
    std::function<LibrarySource(const test::TempFolder& patches, const std::string& presets)> make;
    // Just the beginning of the message, since several rows continue with text from the system.
    std::string textStart;
    // The field the failure points at, or 0 when it points at none.
    int field;
    std::string reason;
};

// Shows a failing row by its name; the struct holds a function that could not be printed usefully.
void PrintTo(const ReasonCase& c, std::ostream* out) { *out << c.name; }

class EveryFailure : public LibraryRun, public testing::WithParamInterface<ReasonCase> {};

TEST_P(EveryFailure, HasAReasonInWords) {
    // The obstacle is built here and not in the table, because the rows are made before any
    // fixture, and with it the temporary folders, exists.
    const LibrarySource source = GetParam().make(patches, out.file("presets"));
    const std::vector<SourceOutcome> outcomes = run({source});
    ASSERT_EQ(outcomes.size(), 1u);
    ASSERT_TRUE(outcomes[0].failure.has_value());
    const ConversionFailure& failure = *outcomes[0].failure;
    EXPECT_TRUE(failure.text.starts_with(GetParam().textStart)) << failure.text;
    EXPECT_EQ(failure.field, GetParam().field);
    // Field and line are set together or not at all: a failure never points at one without the
    // other.
    EXPECT_EQ(failure.line == 0, failure.field == 0);
    EXPECT_EQ(failure.reason, GetParam().reason);
}

// Writes the text as a patch and returns it with an empty subfolder, so its preset belongs
// directly in the presets folder.
LibrarySource named(const test::TempFolder& patches, const std::string& name, const std::string& text) {
    test::writeFile(patches.file(name), text);
    return {patches.file(name), ""};
}

// The rows run from a source that cannot be opened, through bad content, to an output that cannot
// be written. Bad content gives a field: "x" is no number, while 99 is one but lies outside 0 to
// 23.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EveryFailure,
    testing::Values(
        ReasonCase{"Missing", [](const auto& p, const auto&) { return LibrarySource{p.file("Gone.repatch"), ""}; },
                   "cannot read the patch: ", 0, "the patch could not be opened, so nothing of it was read"},
        ReasonCase{"AFolder",
                   [](const auto& p, const auto&) {
                       std::filesystem::create_directory(p.path() / "Dir.repatch");
                       return LibrarySource{p.file("Dir.repatch"), ""};
                   },
                   "cannot read the patch: ", 0, "the patch is a folder, not a file"},
        ReasonCase{"Empty", [](const auto& p, const auto&) { return named(p, "Empty.repatch", ""); },
                   "invalid stoi argument", 0, "the patch is empty"},
        ReasonCase{"ABadValue", [](const auto& p, const auto&) { return named(p, "Bad.repatch", test::makePatch({{6, "x"}})); },
                   "invalid stoi argument", 6, "line 24 holds \"x\" where a whole number belongs"},
        ReasonCase{"AGroupSelector",
                   [](const auto& p, const auto&) { return named(p, "Group.repatch", test::makePatch({{6, "99"}})); },
                   "group selector 99 outside 0 to 23", 6, "the patch chooses group 99 of a block whose groups are 0 to 23"},
        ReasonCase{"AFolderThatCouldNotBeListed",
                   [](const auto& p, const auto&) {
                       std::vector<LibrarySource> found;
                       ScanTally tally;
                       // Scanning a folder that is not there still yields one entry, which carries
                       // the failure; at(0) throws if it did not.
                       scanFolder(p.file("Gone"), "", true, found, tally);
                       return found.at(0);
                   },
                   "cannot read the folder: ", 0, "the folder could not be listed, so its patches are unknown"},
        ReasonCase{"AFileWhereThePresetsFolderBelongs",
                   [](const auto& p, const auto& presets) {
                       // A plain file on the path of the output folder keeps the folder from being
                       // created, although the patch itself is good.
                       test::writeFile(presets, "a file");
                       return named(p, "A.repatch", test::makePatch());
                   },
                   "cannot create the folder ", 0, "the folder for its preset could not be made"},
        ReasonCase{"AReadOnlyPreset",
                   [](const auto& p, const auto& presets) {
                       std::filesystem::create_directory(platform::toPath(presets));
                       const PresetBytes older = encodePreset(ParameterImage{}, "A");  // of the same source
                       test::writeFile(presets + kSep + "A.fxp", std::string(older.begin(), older.end()));
                       LibrarySource source = named(p, "A.repatch", test::makePatch());
                       // The record ties A.fxp to this very source, so the run means to replace it
                       // instead of moving on to a name such as "A (2).fxp", and so meets the
                       // read-only file.
                       test::writeRecordOf(presets, {{"A.fxp", source.path}});
                       // Set last, since the preset has to be written before it can be made
                       // read-only.
                       std::filesystem::permissions(platform::toPath(presets + kSep + "A.fxp"),
                                                    std::filesystem::perms::owner_read);
                       return source;
                   },
                   "could not write A.fxp: the preset is read-only", 0,
                   "a read-only preset of that name stands there and was kept"}),
    [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace murik
