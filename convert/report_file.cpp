/*
 * Brings the report file into line with the run that just ended, either removing it or writing it
 * whole through writeFileReplacing. A failed write comes back as the summary line with its reason.
 */
#include "convert/report_file.h"

#include <span>

#include "convert/preset_file.h"
#include "convert/run_report.h"
#include "platform/files.h"

namespace murik {

ReportOutcome settleReport(const std::string& folder, const std::vector<SourceOutcome>& outcomes, const Clock& clock) {
    const std::string path = folder + platform::pathSeparator() + std::string(kReportFileName);
    if (!needsReport(outcomes)) {
        platform::removeFile(path);  // an older report that cannot go stays; the presets are what count
        return {};
    }
    const std::string text = reportText(clock(), folder, outcomes);
    // Views the characters of text without copying them, so text has to outlive the write below.
    const std::span bytes(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    if (const auto problem = writeFileReplacing(path, bytes, "report"))
        return {"The report could not be written to " + path + ": " + *problem, true};
    return {"Report: " + path};
}

}  // namespace murik
