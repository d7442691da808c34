// Batches over names and paths that the ANSI file functions of Windows could not handle, natively
// and (as a whole program) under Wine: every file converts, or is listed as failed with a reason,
// and nothing is written outside the output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "batch/presets_record.h"
#include "cli/run_sources.h"
#include "cli/source_discovery.h"
#include "convert/text_encoding.h"
#include "platform/files.h"
#include "tests/support/patch_builder.h"
#include "tests/support/quiet_run.h"
#include "tests/support/temp_folder.h"

namespace murik::cli {
namespace {

const char kSeparator = platform::pathSeparator();

std::string contentOf(const std::string& path) {
    platform::ReadFile file(path);
    if (!file.isOpen()) return "<" + file.problem()->words + ">";
    return {std::istreambuf_iterator<char>(file.stream()), std::istreambuf_iterator<char>()};
}

// Every file under a folder by its path below it, with its bytes.
// Every file below `folder` but the records of presets and their locks, which their own tests check.
void collect(const std::string& folder, const std::string& below, std::map<std::string, std::string>& found) {
    for (const platform::FolderEntry& entry : platform::listFolder(folder).entries) {
        if (entry.name == kRecordFileName || entry.name == kRecordLockName) continue;
        const std::string path = folder + kSeparator + entry.name;
        if (entry.kind == platform::EntryKind::folder) collect(path, below + entry.name + "/", found);
        else found[below + entry.name] = contentOf(path);
    }
}

float parameterOf(const std::string& preset, int index) {
    const std::size_t at = 56 + 4 * static_cast<std::size_t>(index);
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < 4; ++k) bits = bits << 8 | static_cast<unsigned char>(preset[at + k]);
    return std::bit_cast<float>(bits);
}

class UnicodePaths : public testing::Test {
protected:
    std::string root() const { return platform::fromPath(scratch.path()); }

    std::string addPatch(const std::string& folder, const std::string& name) {
        EXPECT_EQ(platform::createFolders(folder), std::nullopt) << folder;
        const std::string path = folder + kSeparator + name;
        const std::string patch = test::makePatch();
        const Result<platform::NewFile> made = platform::writeNewFile(
            path, {reinterpret_cast<const unsigned char*>(patch.data()), patch.size()});
        EXPECT_TRUE(made && *made == platform::NewFile::written) << path << ": " << (made ? "taken" : made.problem().words);
        return path;
    }

    std::vector<SourceOutcome> run(const std::vector<std::string>& paths, const std::string& out) {
        Options options;
        options.paths = paths;
        options.outputFolder = out;
        options.recursive = true;
        test::QuietRun quiet;
        return runSources(findSources(paths, true), options, quiet);
    }

    // Nothing but the output folder changes.
    void expectOnlyTheOutputFolderChanged(const std::map<std::string, std::string>& before, const std::string& out) {
        std::map<std::string, std::string> after;
        collect(root(), "", after);
        std::erase_if(after, [&out](const auto& file) { return file.first.starts_with(out + "/"); });
        EXPECT_EQ(after.size(), before.size());
        EXPECT_TRUE(after == before) << "a file outside the output folder was made or changed";
    }

    test::TempFolder scratch;
};

TEST_F(UnicodePaths, CyrillicAndEmojiNamesInCyrillicFoldersConvertIntoACyrillicFolder) {
    const std::string pads = root() + kSeparator + "Тёплые пэды";
    addPatch(pads, "Бас Тёплый.repatch");
    addPatch(pads, "🎹 Keys.repatch");
    addPatch(pads + kSeparator + "Глубже", "Пэд.repatch");
    const std::string out = root() + kSeparator + "Пресеты 🎛";

    const std::vector<SourceOutcome> reports = run({pads}, out);
    ASSERT_EQ(reports.size(), 3u);
    for (const SourceOutcome& report : reports)
        EXPECT_TRUE(report.converted()) << report.source << ": " << report.failure->text;
    std::map<std::string, std::string> written;
    collect(out, "", written);
    std::vector<std::string> names;
    for (const auto& [name, bytes] : written) {
        names.push_back(name);
        EXPECT_EQ(bytes.size(), 4152u) << name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Бас Тёплый.fxp", "Глубже/Пэд.fxp", "🎹 Keys.fxp"}));
    EXPECT_EQ(reports[0].preset, out + kSeparator + "Бас Тёплый.fxp");

    // Inside, the name is in the ANSI code page: Windows-1252 on Linux and Wine's here, without Cyrillic.
    const std::string ansi = "??? ??????";
    const std::string preset = written["Бас Тёплый.fxp"];
    EXPECT_EQ(preset.substr(28, 28), ansi + std::string(28 - ansi.size(), '\0'));
    for (std::size_t k = 0; k < 27; ++k) {
        const float expected = k < ansi.size() ? encodedCharacter(static_cast<unsigned char>(ansi[k])) : 0.0f;
        EXPECT_EQ(parameterOf(preset, kNameText.first + static_cast<int>(k)), expected) << k;
    }
}

// MAX_PATH (260) is no limit below the output folder: the patch's own path and its mirrored
// preset's are both over 300 characters.
TEST_F(UnicodePaths, PathsOver300CharactersConvertAndMirror) {
    std::string relative;
    for (char c = 'a'; c < 'f'; ++c) relative += (relative.empty() ? "" : std::string(1, kSeparator)) + std::string(60, c);
    const std::string deep = root() + kSeparator + "in" + kSeparator + relative;
    const std::string patch = addPatch(deep, "Тёплый бас.repatch");
    ASSERT_GT(patch.size(), 300u);
    const std::string out = root() + kSeparator + "out";

    const std::vector<SourceOutcome> reports = run({root() + kSeparator + "in"}, out);
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_TRUE(reports[0].converted()) << reports[0].failure->text;
    const std::string preset = out + kSeparator + relative + kSeparator + "Тёплый бас.fxp";
    EXPECT_EQ(reports[0].preset, preset);
    EXPECT_EQ(contentOf(preset).size(), 4152u);

    // the deep folder given itself is scanned, not "no .repatch files found"
    const std::vector<LibrarySource> found = findSources({deep}, false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, patch);
}

// Names ending in a dot or a space are names of their own: the mirrored folders keep them, so
// "Pads." and "Pads " never run together with "Pads", and everything lands inside the output folder.
TEST_F(UnicodePaths, NamesEndingInADotOrASpaceKeepIt) {
    const std::string in = root() + kSeparator + "in";
    addPatch(in + kSeparator + "Pads.", "Dot.repatch");
    addPatch(in + kSeparator + "Pads ", "Space.repatch");
    addPatch(in + kSeparator + "Pads", "Plain.repatch");
    addPatch(in, "Bass .repatch");
    std::map<std::string, std::string> before;
    collect(root(), "", before);

    const std::vector<SourceOutcome> reports = run({in}, root() + kSeparator + "out");
    ASSERT_EQ(reports.size(), 4u);
    for (const SourceOutcome& report : reports)
        EXPECT_TRUE(report.converted()) << report.source << ": " << report.failure->text;
    std::map<std::string, std::string> written;
    collect(root() + kSeparator + "out", "", written);
    std::vector<std::string> names;
    for (const auto& file : written) names.push_back(file.first);
    EXPECT_EQ(names, (std::vector<std::string>{"Bass .fxp", "Pads /Space.fxp", "Pads./Dot.fxp", "Pads/Plain.fxp"}));
    expectOnlyTheOutputFolderChanged(before, "out");
}

// What no system can take is a failed file with the reason, never a file left out.
TEST_F(UnicodePaths, PathsNoSystemTakesAreFailedFilesWithTheReason) {
    const std::string good = addPatch(root() + kSeparator + "in", "Good.repatch");
    std::string huge = root();
    while (huge.size() < 32000) huge += kSeparator + std::string(200, 'h');
    const std::string lone = "half \xED\xA0\x80";  // an unpaired surrogate, as a Windows name may hold
    std::map<std::string, std::string> before;
    collect(root(), "", before);

    const std::vector<SourceOutcome> sources = run({huge + kSeparator + "A.repatch", root() + kSeparator + lone + ".repatch"},
                                                root() + kSeparator + "out");
    ASSERT_EQ(sources.size(), 2u);
    for (const SourceOutcome& report : sources) {
        ASSERT_FALSE(report.converted());
        EXPECT_TRUE(report.failure->text.starts_with("cannot read the patch: ")) << report.failure->text;
        EXPECT_GT(report.failure->text.size(), std::string("cannot read the patch: ").size());
    }

    const std::vector<SourceOutcome> hugeOut = run({good}, huge);
    ASSERT_EQ(hugeOut.size(), 1u);
    ASSERT_FALSE(hugeOut[0].converted());
    EXPECT_TRUE(hugeOut[0].failure->text.starts_with("cannot create the folder " + huge + ": ")) << hugeOut[0].failure->text;
    expectOnlyTheOutputFolderChanged(before, "out");

    // where the file system takes the lone half (Linux), it converts; where not, it is said why
    const std::string loneOut = root() + kSeparator + "out" + kSeparator + lone;
    const std::vector<SourceOutcome> surrogateOut = run({good}, loneOut);
    ASSERT_EQ(surrogateOut.size(), 1u);
    if (surrogateOut[0].converted())
        EXPECT_EQ(contentOf(loneOut + kSeparator + "Good.fxp").size(), 4152u);
    else
        EXPECT_TRUE(surrogateOut[0].failure->text.starts_with("cannot create the folder ")) << surrogateOut[0].failure->text;
    expectOnlyTheOutputFolderChanged(before, "out");
}

}  // namespace
}  // namespace murik::cli
