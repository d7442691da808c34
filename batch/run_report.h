#pragma once
// The report a run leaves in its export folder when anything in it needs telling, for plug-in
// and murik-convert alike: a title, the date, the export folder and the run's counts, then what
// needs reading first: the records that could not be read, the sources not converted with why,
// those skipped, the renamed presets with why, the presets whose patch is no longer there, the
// values out of range with what was stored, and last every converted source with its preset; each section headed by its count, in the counts' words, and left out when empty.
// UTF-8 text with CRLF line ends, so that Notepad shows it as it is. It is written piece by
// piece, so that a run of any size is told in the same small memory.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "batch/run_conversion.h"
#include "batch/run_notes.h"
#include "platform/clock.h"

namespace murik {

inline constexpr std::string_view kReportFileName = "Murik RE Converter report.txt";

// True when a source failed, was skipped or renamed, or had a value out of range, or the notes
// tell anything.
bool needsReport(const std::vector<SourceOutcome>& outcomes, const RunNotes& notes = {});

// Why a converted source's preset got another name: "Pad.fxp was taken by an earlier patch of
// this run", "... holds another patch's preset", "... is a file of yours", "... is a folder",
// "... is a device name on Windows" or "... is a name Windows cannot hold"; when a folder was
// renamed, the preset's whole wanted path.
std::string renameWhy(const SourceOutcome& outcome);

// A failed source's failure in words (describeFailure), and that its earlier preset is kept as
// it was, when it has one.
std::string failureText(const SourceOutcome& outcome);

// The same for a line of its own, the reason in words first (failure_reasons.h's failureInWords).
std::string failureInWords(const SourceOutcome& outcome);

// "YYYY-MM-DD HH:MM:SS +HH:MM", local time and its offset from UTC.
std::string formattedTime(const platform::LocalTime& time);

// Receives the report's text, a few lines at a time.
class ReportSink {
public:
    virtual ~ReportSink() = default;
    virtual void write(std::string_view text) = 0;
};

struct ReportHeading {
    platform::LocalTime written;
    std::string exportFolder;
    RunNotes notes = {};  // counted in the run's counts line, the orphans listed
};

void writeReport(ReportSink& out, const ReportHeading& heading, const std::vector<SourceOutcome>& outcomes);

}  // namespace murik
