/*
 * Builds outcomes from bare names through small helpers, gathers them in one sample run and
 * renders a run to a string with the real report writer. The helpers add the folders, and most add
 * the extensions too, so a test states only what matters to it. Time and folder are fixed by
 * default, which lets the whole report text be compared.
 */
#pragma once
// Outcomes of every kind, of sources in in/ whose presets go to out/, and the report they make,
// for the tests of the report and of the plug-in's box.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/run_report.h"
#include "tests/support/outcomes.h"

namespace murik::test {

inline const platform::LocalTime kWritten{2026, 3, 7, 9, 5, 2, 60};

// The diagnostics are set afterwards, since convertedOutcome leaves the list empty.
inline SourceOutcome converted(const std::string& name, std::vector<Diagnostic> diagnostics = {}) {
    SourceOutcome outcome = convertedOutcome("in/" + name + ".repatch", "out/" + name + ".fxp");
    outcome.diagnostics = std::move(diagnostics);
    return outcome;
}

// Source comes without its extension, preset and wanted name with theirs: "Pad B", "Pad (2).fxp",
// "Pad.fxp" is in/Pad B.repatch written to out/Pad (2).fxp where out/Pad.fxp was wanted.
inline SourceOutcome renamed(const std::string& source, const std::string& preset, const std::string& wanted) {
    return renamedOutcome("in/" + source + ".repatch", "out/" + preset, NameChange::takenInRun, "out/" + wanted);
}

// "CON" gives out/CON_.fxp, wanted as out/CON.fxp, since Windows reserves CON as a device name.
inline SourceOutcome deviceRenamed(const std::string& source) {
    return renamedOutcome("in/" + source + ".repatch", "out/" + source + "_.fxp", NameChange::deviceName,
                                "out/" + source + ".fxp");
}

// The one helper that puts its preset in a subfolder: "Lead" gives out/Sub/Lead (2).fxp because a
// preset already holds out/Sub/Lead.fxp.
inline SourceOutcome keptOther(const std::string& source) {
    return renamedOutcome("in/" + source + ".repatch", "out/Sub/" + source + " (2).fxp",
                                NameChange::heldByPreset, "out/Sub/" + source + ".fxp");
}

// Has a failure and no preset, while a skipped source has neither and carries only its reason.
inline SourceOutcome failed(const std::string& name, ConversionFailure failure) {
    return {"in/" + name + ".repatch", std::nullopt, std::move(failure), {}};
}

inline SourceOutcome skipped(const std::string& name, const std::string& why) {
    SourceOutcome outcome{"in/" + name + ".repatch", std::nullopt, std::nullopt, {}};
    outcome.skipped = why;
    return outcome;
}

// Every kind of outcome, in an order that is not the report's.
inline const std::vector<SourceOutcome> kMixedRun = {
    converted("Warm Pad"),
    converted("Odd", {{2, 35, 111, "9", 9, 8}, {1, 36, 114, "512", 512, 96}, {1, 37, 117, "-3x", -3, 48}}),
    failed("Broken", {"invalid stoi argument", 6, 24, "line 24 holds \"abc\" where a whole number belongs"}),
    renamed("Pad B", "Pad (2).fxp", "Pad.fxp"),
    failed("Empty", {"invalid stoi argument", 0, 0, "the patch is empty"}),
    skipped("Warm Pad again", "given before as in/Warm Pad.repatch"),
    deviceRenamed("CON"),
    keptOther("Lead"),
    converted("Low", {{2, 40, 126, "-1", -1, 7}}),
};

class StringSink final : public ReportSink {
public:
    // Appends, so a report written in several pieces comes out as one text.
    void write(std::string_view text) override { text_ += text; }
    std::string text_;
};

// The default folder is the one the helpers' preset paths begin with; keep the two the same.
inline std::string reportOf(const std::vector<SourceOutcome>& run, std::string_view folder = "out", RunNotes notes = {}) {
    StringSink sink;
    writeReport(sink, {kWritten, std::string(folder), std::move(notes)}, run);
    return sink.text_;
}

}  // namespace murik::test
