/*
 * Prepares batches of real files in temporary folders, runs the conversion on them and checks what
 * it left on disk and showed in its boxes. A test adds sources, may put older presets and their
 * record in the export folder, then calls convert and compares snapshots, listings or
 * cleanPreset's bytes with the result. expectShown reads the boxes recorded by then, so it belongs
 * after convert. The free functions at the end build the failure texts it expects.
 */
#include "batch_on_disk.h"

#include <cstring>
#include <sstream>

#include "batch/presets_record.h"
#include "batch/run_report.h"
#include "convert/conversion.h"
#include "convert/default_image.h"
#include "convert/failure_reasons.h"
#include "convert/preset_writer.h"
#include "platform/files.h"
#include "plugin_batch/batch_conversion.h"
#include "tests/support/records.h"

namespace murik::robustness {
namespace {

// Drops the diagnostics of cleanPreset's own conversion, so they add no boxes to those expectShown
// counts.
class Silent final : public DiagnosticSink {
public:
    void diagnostic(const Diagnostic&) override {}
};

}  // namespace

// Maps each path below the folder to its contents, so two states can be compared as a whole. A
// folder that doesn't exist gives an empty result, the same as an empty one.
Snapshot snapshot(const std::filesystem::path& folder) {
    Snapshot found;
    if (!std::filesystem::exists(folder)) return found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // the report, the record of presets and its lock are told apart from the presets
        const std::string fileName = entry.path().filename().string();
        // The names are matched at any depth. A folder bearing one of them still counts, so a test
        // that blocks the report with a folder sees it here.
        if (!entry.is_directory() && (fileName == kReportFileName || fileName == kRecordFileName || fileName == kRecordLockName))
            continue;
        // Generic form separates with '/' on every system, which listing relies on to tell what
        // lies in a subfolder.
        const std::string name = std::filesystem::relative(entry.path(), folder).generic_string();
        // a link is never followed: one to /dev/full would read forever
        if (entry.is_symlink())
            found[name] = "<link to " + std::filesystem::read_symlink(entry.path()).string() + ">";
        else
            found[name] = entry.is_directory() ? "<folder>" : test::readFile(entry.path().string());
    }
    return found;
}

// Gives the top level alone, joined by single spaces: a subfolder's own name appears, but nothing
// inside it.
std::string listing(const std::filesystem::path& folder) {
    std::string names;
    for (const auto& [name, bytes] : snapshot(folder))
        if (name.find('/') == std::string::npos) names += (names.empty() ? "" : " ") + name;
    return names;
}

// Encoded like a real preset, so it differs from a converted one by its values and a test can tell
// whether it was replaced.
std::string olderPreset(std::string_view name) {
    ParameterImage image{};
    image.fill(0.25f);  // no conversion gives it
    const PresetBytes bytes = encodePreset(image, name);
    return {bytes.begin(), bytes.end()};
}

void BatchOnDisk::writeOlderPresets(const std::filesystem::path& folder,
                                    const std::vector<std::pair<std::string, std::string>>& presetsAndSources) const {
    // Each pair is a preset's file name and its source's name. The preset is named after the
    // source without its extension, "Bass" for "Bass.repatch", and the record gets the full path,
    // the same one addSource puts in the batch, so the run can match the two.
    std::vector<std::pair<std::string, std::string>> madeBy;
    for (const auto& [fileName, source] : presetsAndSources) {
        test::writeFile((folder / fileName).string(), olderPreset(source.substr(0, source.rfind('.'))));
        madeBy.emplace_back(fileName, sources.file(source));
    }
    test::writeRecordOf(folder.string(), madeBy);
}

BatchOnDisk::BatchOnDisk() : defaults(makeDefaultImage()) { setExportFolder(scratch.path()); }

// Sources are converted in the order they are added. The returned path is the one the batch holds,
// as cleanPreset needs it.
std::string BatchOnDisk::addSource(const std::string& name, const std::string& text) {
    const std::string path = sources.file(name);
    test::writeFile(path, text);
    batch.sourcePaths[batch.sourceCount++] = path;
    return path;
}

void BatchOnDisk::convert() { convertAll(batch, working, defaults); }

// Converts the source once more into an image of its own, leaving `working` as the batch left it,
// and gives the bytes a preset of that name should have. A failed conversion is reported but still
// returns bytes, since a fatal assertion can't be used in a function that returns a value.
std::string BatchOnDisk::cleanPreset(const std::string& source, const std::string& name) {
    ParameterImage image{};
    Silent silent;
    const ConversionJob job{source, batch.exportFolder.str(), name, false};
    EXPECT_TRUE(convertPatch(image, defaults, job, silent).converted()) << source;
    const PresetBytes bytes = encodePreset(image, name);
    return {bytes.begin(), bytes.end()};
}

void BatchOnDisk::expectShown(const std::vector<Failure>& failures, bool diagnostic) const {
    const Boxes shown = boxes.messageBoxes();
    Boxes expected{"Started Converting"};
    if (diagnostic) expected.push_back("2");
    expected.push_back("Finished Converting");
    // A run with failures shows one more box, the summary, after the fixed ones. The assertion
    // leaves this function and not the calling test.
    ASSERT_EQ(shown.size(), expected.size() + (failures.empty() ? 0 : 1)) << testing::PrintToString(shown);
    EXPECT_EQ(Boxes(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    if (failures.empty()) return;
    std::vector<std::string> lines;
    std::stringstream summary(shown.back());
    for (std::string line; std::getline(summary, line);) lines.push_back(line);
    // the counts, a blank line, the heading, the failures, a blank line, the report's line
    ASSERT_EQ(lines.size(), failures.size() + 5) << shown.back();
    // the failed count ends the counts, or comes before the older presets replaced
    const std::string failed = ", " + std::to_string(failures.size()) + " failed";
    EXPECT_TRUE(lines[0].ends_with(failed + ".") || lines[0].find(failed + "; ") != std::string::npos) << shown.back();
    EXPECT_EQ(lines[1], "") << shown.back();
    EXPECT_EQ(lines[failures.size() + 3], "") << shown.back();
    const std::string& reportLine = lines.back();
    // The report's line has to agree with the disk: a file must be there when it is named, and
    // must not be when the line says it could not be written.
    const bool reportThere = std::filesystem::is_regular_file(platform::toPath(reportPath()));
    if (reportLine.starts_with("Report: "))
        EXPECT_TRUE(reportLine == "Report: " + reportPath() && reportThere) << reportLine;
    else
        EXPECT_TRUE(reportLine.starts_with("The report could not be written to " + reportPath() + ": ") && !reportThere)
            << reportLine;
    EXPECT_EQ(lines[2], std::to_string(failures.size()) + " failed:");
    // Failures are compared by position, so the caller lists them in the order the summary does.
    for (std::size_t i = 0; i < failures.size(); ++i) {
        const std::string expectedLine = failures[i].source + ": " + failures[i].why;
        const std::string kept =
            failures[i].kept.empty() ? "" : "; its earlier preset " + failures[i].kept + " is kept as it was";
        const std::string& line = lines[i + 3];
        // Text ending in a colon and a space comes from a reason left open, as by unwritten with
        // an empty one. The line must then hold at least one character of reason between that
        // start and the note on the kept preset.
        const bool reasonOpen = expectedLine.ends_with(": ");
        if (reasonOpen)
            EXPECT_TRUE(line.starts_with(expectedLine) && line.size() > expectedLine.size() + kept.size() &&
                        line.ends_with(kept))
                << line << "\nshould give a reason after: " << expectedLine << "\nand end: " << kept;
        else
            EXPECT_EQ(line, expectedLine + kept);
    }
}

std::string BatchOnDisk::reportPath() const {
    return batch.exportFolder.str() + platform::pathSeparator() + std::string(kReportFileName);
}

std::string unwritten(const std::string& fileName, const std::string& reason) {
    // With an empty reason this ends in ": ", the ending expectShown takes as open.
    const std::string text = "could not write " + fileName + ": " + reason;
    // a reason that systems word their own way is left open, for any text to follow
    return reason.empty() ? text : text + ": " + presetWriteReason(reason);
}

std::string systemReason(int posixError) {
#ifdef MURIK_POSIX_REASONS
    // The text is copied into the returned string at once, as a later strerror call may overwrite
    // its buffer.
    return std::strerror(posixError);
#else
    static_cast<void>(posixError);
    // Empty, so that unwritten leaves the reason open where the wording isn't known.
    return {};
#endif
}

}  // namespace murik::robustness
