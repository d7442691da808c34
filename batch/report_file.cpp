#include "batch/report_file.h"

#include <span>

#include "batch/presets_record.h"
#include "batch/run_report.h"
#include "convert/path_normalisation.h"
#include "platform/files.h"
#include "platform/folder_lock.h"
#include "platform/replacing_write.h"

namespace murik {
namespace {

class FileSink final : public ReportSink {
public:
    explicit FileSink(platform::ByteSink& bytes) : bytes_(bytes) {}
    void write(std::string_view text) override {
        bytes_.write(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    }

private:
    platform::ByteSink& bytes_;
};

}  // namespace

std::string reportPathIn(const std::string& folder) {
    return folder + platform::pathSeparator() + std::string(kReportFileName);
}

// The report at `path` is read-only, and `needed` says whether the run had one to write there.
ReportOutcome keptReport(const std::string& path, bool needed) {
    return {"the report " + path + " is read-only: kept as it was", needed, path, Problem{"the report is read-only"},
            true};
}

ReportOutcome reportObstacle(const std::string& folder, const std::vector<SourceOutcome>& outcomes) {
    const std::string path = reportPathIn(folder);
    if (platform::isReadOnlyFile(path)) return keptReport(path, needsReport(outcomes));
    return {};
}

ReportOutcome settleReport(const std::string& folder, const std::vector<SourceOutcome>& outcomes, const Clock& clock,
                           const RunNotes& notes) {
    const std::string path = reportPathIn(folder);
    if (platform::isReadOnlyFile(path)) return keptReport(path, needsReport(outcomes, notes));
    if (!needsReport(outcomes, notes)) {
        platform::removeFile(path);  // an older report that cannot go stays; the presets are what count
        return {};
    }
    // its temporary, like every other, is made under the folder's lock (dead_temporaries.h)
    platform::FolderLock lock(pathInFolder(folder, kRecordLockName));
    lock.hold();
    const ReportHeading heading{clock(), folder, notes};
    const auto fill = [&](platform::ByteSink& bytes) {
        FileSink sink(bytes);
        writeReport(sink, heading, outcomes);
    };
    if (const auto problem = platform::writeFileReplacing(path, fill, "report"))
        return {"The report could not be written to " + path + ": " + problem->words, true, path, problem};
    return {"Report: " + path, false, path};
}

}  // namespace murik
