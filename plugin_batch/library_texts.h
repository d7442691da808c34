#pragma once
// What the plug-in says about dropped sources: the file display's text for the choice, for the
// progress of a scan or a run and for a run's outcome, and the box at the end of a run. Numbers
// are grouped by commas in thousands ("1,834", groupedNumber).

#include <cstddef>
#include <string>
#include <vector>

#include "batch/dropped_library.h"
#include "batch/run_conversion.h"
#include "batch/run_notes.h"

namespace murik {

// "Scanning: 1,234 patches found: press CONVERT to stop".
std::string scanningText(std::size_t found);

// "Converting 1,234 of 20,000: press CONVERT to stop".
std::string convertingText(std::size_t current, std::size_t total);

// Where a run's report stands once the run is over.
enum class ReportState { none, written, notWritten };

// How a run of `total` sources went, shown until the next choice: "206 converted, 7 failed: see
// the report in the export folder", "213 converted"; skipped sources are counted between the
// two, a run that was ended starts "Stopped after 1,234 of 20,000: ".
std::string runOutcomeText(const std::vector<SourceOutcome>& outcomes, std::size_t total, ReportState report);

// For dropped patches only, whose names fit: the names as the dialog's list shows them (one
// patch: its full path). Otherwise what CONVERT will do: "1,834 patches from Factory Library"
// for one folder, "... from 3 folders", "... from 2 folders and 5 files", "1,834 patches" for
// files only. Files that are no patches end it: "(12 other files ignored)".
std::string droppedChoiceText(const DroppedLibrary& dropped);

// "Finished Converting", the counts of the run (run_counts.h; how far it came when it was
// stopped), the records that could not be read, and reportLine.
std::string libraryFinishedText(const std::vector<SourceOutcome>& outcomes, std::size_t total,
                                const std::string& reportLine, const RunNotes& notes = {});

}  // namespace murik
