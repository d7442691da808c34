#include "cli/human_output.h"

namespace murik::cli {

std::string describeFailure(const ConversionFailure& failure) {
    if (failure.field == 0) return failure.text;
    return failure.text + " (field " + std::to_string(failure.field) + ", line " + std::to_string(failure.line) + ")";
}

void printDiagnostic(std::ostream& out, const std::string& source, const Diagnostic& diagnostic) {
    out << "warning: " << source << ": field " << diagnostic.field << ", line " << diagnostic.line << ": value \""
        << diagnostic.value << "\" is out of range (code " << diagnostic.code << ")\n";
}

void printFileLine(std::ostream& out, const FileReport& file, bool check) {
    if (file.converted())
        out << (check ? "checked " : "converted ") << file.source << " -> " << *file.preset << '\n';
    else
        out << "failed " << file.source << ": " << describeFailure(*file.failure) << '\n';
}

void printTotals(std::ostream& out, const BatchTotals& totals) {
    out << totals.converted << " converted, " << totals.failed << " failed\n";
}

}  // namespace murik::cli
