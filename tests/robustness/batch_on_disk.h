#pragma once
// A batch run (convertAll, as the CONVERT button runs it) with its message boxes recorded, and
// what a test needs to say "nothing lost, failure reported": snapshots of a folder, the preset a
// clean conversion writes, and an older preset to lose.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "convert/parameter_image.h"
#include "platform/scripted/scripted_platform.h"
#include "plugin_batch/batch_state.h"
#include "tests/support/temp_folder.h"

namespace murik::robustness {

using Boxes = std::vector<std::string>;
// Every file and folder under a folder, by relative path: a file's bytes, "<folder>", or
// "<link to TARGET>". A run's report is left out: expectShown holds it to what the summary says.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const std::filesystem::path& folder);
// The names in a folder, sorted, separated by blanks.
std::string listing(const std::filesystem::path& folder);

// An older preset of the patch `name`, as an earlier run left it: a whole preset of ours with
// that program name, whose values no conversion gives, so that a run replaces it and a test
// tells whether it was.
std::string olderPreset(std::string_view name);

// The system's text for a POSIX error where the writer reports it so, or empty where the
// system words it its own way (Windows), which leaves the reason open.
std::string systemReason(int posixError);

// A preset write's failure as the summary lists it, its reason in words after the system's.
std::string unwritten(const std::string& fileName, const std::string& reason);

// One line of the failure summary: the source, and why; a why ending in ": " is followed by
// the system's reason, whatever it is; then that its earlier preset is kept, when it has one.
struct Failure {
    std::string source;
    std::string why;
    std::string kept = "";  // its earlier preset's file name, when the record gives it one that stays
};

class BatchOnDisk : public testing::Test {
protected:
    BatchOnDisk();

    // A source in the sources folder, listed as the dialog would have listed it.
    std::string addSource(const std::string& name, const std::string& text);
    void setExportFolder(const std::filesystem::path& folder) { batch.exportFolder = folder.string(); }
    void convert();

    // Older presets (olderPreset) of sources of the sources folder, each file name in `folder`
    // with the source's name ("A.repatch", whose patch is "A"), and the record of presets there
    // that says which source made which, as an earlier run left them: the run replaces them.
    void writeOlderPresets(const std::filesystem::path& folder,
                           const std::vector<std::pair<std::string, std::string>>& presetsAndSources) const;

    // The bytes a clean conversion of source writes as preset `name` into the export folder.
    std::string cleanPreset(const std::string& source, const std::string& name);
    // The run showed its two boxes (and the diagnostic "2" between them), then the failures in
    // one more box, in order, ending with where the report is (and it is there) or why it could
    // not be written (and it is not); no summary when nothing failed.
    void expectShown(const std::vector<Failure>& failures, bool diagnostic = false) const;
    std::string reportPath() const;

    platform::ScriptedPlatform boxes;
    platform::ScopedOverride use{boxes};
    test::TempFolder sources;
    test::TempFolder scratch;  // export folders and what stands in their way
    BatchState batch;
    ParameterImage defaults;
    ParameterImage working{};
};

}  // namespace murik::robustness
