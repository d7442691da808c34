#pragma once
// The report a plug-in run leaves in its export folder when anything in it needs telling: a
// failed source, a renamed preset or a value out of range. UTF-8 text with CRLF line ends, so
// that Notepad shows it as it is.

#include <string>
#include <string_view>
#include <vector>

#include "convert/run_conversion.h"
#include "platform/clock.h"

namespace murik {

inline constexpr std::string_view kReportFileName = "Murik RE Converter report.txt";

// True when a source failed, was renamed or had a value out of range.
bool needsReport(const std::vector<SourceOutcome>& outcomes);

// "YYYY-MM-DD HH:MM:SS".
std::string formattedTime(const platform::LocalTime& time);

// The date and time, the export folder, a count, then per source its outcome and its values out
// of range, in run order.
std::string reportText(const platform::LocalTime& written, std::string_view exportFolder,
                       const std::vector<SourceOutcome>& outcomes);

}  // namespace murik
