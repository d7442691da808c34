#include "cli/human_output.h"

#include "convert/failure_reasons.h"
#include "convert/source_paths.h"
#include "convert/windows_names.h"

namespace murik::cli {
namespace {

// Patch values and file names come from outside: control characters would steer the terminal.
std::string printable(std::string_view text) {
    std::string shown(text);
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return shown;
}

}  // namespace

void printDiagnostic(std::ostream& out, const std::string& source, const Diagnostic& diagnostic) {
    out << "warning: " << printable(source) << ": field " << diagnostic.field << ", line " << diagnostic.line
        << ": value \"" << printable(diagnostic.value) << "\" is out of range (code " << diagnostic.code << ")\n";
}

void printFileLine(std::ostream& out, const FileReport& file, bool check) {
    if (file.skipped) {
        out << "skipped " << printable(file.source) << ": " << printable(*file.skipped) << '\n';
        return;
    }
    if (!file.converted()) {
        out << "failed " << printable(file.source) << ": " << printable(describeFailure(*file.failure)) << '\n';
        return;
    }
    out << (check ? "checked " : "converted ") << printable(file.source) << " -> " << printable(*file.preset);
    if (file.renamedFrom && file.nameWasTaken)
        out << " (" << printable(fileNameOf(*file.renamedFrom)) << " was taken by an earlier patch of this run)";
    else if (file.renamedFrom && file.nameHeldByOtherPatch)
        out << " (" << printable(fileNameOf(*file.renamedFrom)) << " holds another patch's preset)";
    else if (file.renamedFrom)
        out << " (renamed from " << printable(*file.renamedFrom) << ", " << whyWindowsRenamed(*file.renamedFrom) << ")";
    out << '\n';
}

void printTotals(std::ostream& out, const BatchTotals& totals, bool check) {
    out << totals.converted << (check ? " checked, " : " converted, ") << totals.failed << " failed";
    if (totals.skipped > 0) out << ", " << totals.skipped << " skipped";
    out << '\n';
}

void printTemporariesRemoved(std::ostream& out, const std::string& folder, std::size_t count) {
    out << "removed " << count << (count == 1 ? " temporary file" : " temporary files") << " of ended runs from "
        << printable(folder) << '\n';
}

void printDestinations(std::ostream& out, const std::vector<Destination>& destinations) {
    for (const Destination& destination : destinations) {
        if (destination.folder) out << "presets of " << printable(destination.dropped);
        else out << "presets of the dropped patches";
        out << " go into " << printable(destination.presets) << '\n';
    }
}

void printPlanProblems(std::ostream& err, const SourcePlan& plan) {
    for (const std::string& pattern : plan.unmatched)
        err << "murik-convert: no .repatch file matches " << printable(pattern) << '\n';
    for (const std::string& folder : plan.patchesBelowOnly)
        err << "murik-convert: " << printable(folder)
            << " holds no .repatch files itself, only its subfolders do: add --recursive to convert them\n";
}

}  // namespace murik::cli
