#include "cli/json_output.h"

#include <algorithm>
#include <string_view>

#include <nlohmann/json.hpp>

#include "convert/diagnostic_words.h"
#include "platform/path_bytes.h"
#include "platform/utf8.h"

namespace murik::cli {
namespace {

using json = nlohmann::ordered_json;

// A text that is not valid UTF-8 (a path, or an error quoting one) shows U+FFFD for each invalid
// sequence rather than aborting the report.
std::string dumped(const json& document) { return document.dump(2, ' ', false, json::error_handler_t::replace); }

// Zero means that no field or line is known, and a script sees null instead of a number that
// points nowhere.
json fieldOrNull(int value) { return value == 0 ? json(nullptr) : json(value); }

// Where UTF-8 cannot spell a path, its exact name goes beside it as KEY + "Bytes", so that a
// script can still find the file.
void addPath(json& object, const std::string& key, const std::optional<std::string>& path) {
    object[key] = path ? json(*path) : json(nullptr);
    // For a source that is not valid UTF-8, "source" holds the text with replacement characters
    // once dumped, and "sourceBytes" the exact bytes in hex. The second key is absent for valid
    // paths.
    if (path && !platform::isUtf8(*path)) object[key + "Bytes"] = platform::pathBytesHex(*path);
}

std::string statusOf(const SourceOutcome& file, bool check) {
    if (file.failure) return "failed";
    if (file.skipped) return "skipped";
    return check ? "checked" : "converted";
}

// Why it failed, or why it was skipped; a failure always has a reason.
json reasonOf(const SourceOutcome& file) {
    if (file.failure) return file.failure->reason.empty() ? json(file.failure->text) : json(file.failure->reason);
    return file.skipped ? json(*file.skipped) : json(nullptr);
}

// What holds the name a renamed preset wanted on disk; null for any other preset.
json heldByOf(const PresetPlacement* placement) {
    if (!placement) return nullptr;
    switch (placement->change) {
    case NameChange::heldByPreset: return "preset";
    case NameChange::heldByFile: return "file";
    case NameChange::heldByFolder: return "folder";
    default: return nullptr;
    }
}

json toJson(const SourceOutcome& file, bool check) {
    json diagnostics = json::array();
    for (const Diagnostic& diagnostic : file.diagnostics)
        diagnostics.push_back({{"code", diagnostic.code},
                               {"field", diagnostic.field},
                               {"line", diagnostic.line},
                               {"value", diagnostic.value},
                               {"stored", storedNumber(diagnostic)},
                               {"storedWords", outOfRangeWords(diagnostic)}});
    json object = json::object();
    addPath(object, "source", file.source);
    addPath(object, "preset", file.preset);
    const PresetPlacement* placement = file.placement ? &*file.placement : nullptr;
    addPath(object, "renamedFrom",
            file.renamed() ? std::optional<std::string>(placement->wantedPath) : std::optional<std::string>());
    object["heldBy"] = heldByOf(placement);
    object["status"] = statusOf(file, check);
    object["replaced"] = placement && placement->replacesOwn;
    object["error"] = file.failure ? json(file.failure->text) : json(nullptr);
    object["field"] = file.failure ? fieldOrNull(file.failure->field) : json(nullptr);
    object["line"] = file.failure ? fieldOrNull(file.failure->line) : json(nullptr);
    object["reason"] = reasonOf(file);
    object["diagnostics"] = diagnostics;
    return object;
}

json orphansJson(const std::vector<Orphan>& orphans) {
    json list = json::array();
    for (const Orphan& orphan : orphans) {
        json object = json::object();
        addPath(object, "preset", orphan.preset);
        addPath(object, "source", orphan.source);
        list.push_back(object);
    }
    return list;
}

json countsJson(const RunCounts& counts, bool check) {
    // nlohmann/json turns a braced list into an object when each element is a pair that starts
    // with a string, which holds for the conditional key too.
    return {{"patches", counts.patches},
            {check ? "checked" : "converted", counts.converted},
            {"renamed", counts.renamed},
            {"withValuesOutOfRange", counts.withValuesOutOfRange},
            {"failed", counts.failed},
            {"skipped", counts.skipped},
            {"otherPatchesPresetsKept", counts.otherPatchesPresetsKept},
            {"olderPresetsReplaced", counts.olderPresetsReplaced},
            {"removedTemporaries", counts.temporariesRemoved}};
}

json reportsJson(const std::vector<ReportOutcome>& reports) {
    json list = json::array();
    for (const ReportOutcome& report : reports) {
        if (report.path.empty()) continue;
        json object = json::object();
        addPath(object, "path", report.path);
        object["problem"] = report.problem ? json(report.problem->words) : json(nullptr);
        list.push_back(object);
    }
    return list;
}

// Each file's object as a dump of the whole document places it: inside the "files" array, two
// levels in.
void printFile(std::ostream& out, const SourceOutcome& file, bool check) {
    const std::string object = dumped(toJson(file, check));
    std::string_view lines = object;
    while (!lines.empty()) {
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        out << "    " << lines.substr(0, end);
        lines.remove_prefix(std::min(end + 1, lines.size()));
        if (!lines.empty()) out << '\n';
    }
}

}  // namespace

// The document is printed a file at a time, byte for byte as one dump of it whole would print
// it, so that a run of any size is told without all its files in memory as JSON at once.
void printJsonReport(std::ostream& out, const std::vector<SourceOutcome>& files, const RunCounts& counts,
                     const std::vector<ReportOutcome>& reports, bool check, const RunNotes& notes) {
    out << "{\n  \"files\": " << (files.empty() ? "[]" : "[\n");
    for (std::size_t i = 0; i < files.size(); ++i) {
        printFile(out, files[i], check);
        out << (i + 1 < files.size() ? ",\n" : "\n  ]");
    }
    json rest = countsJson(counts, check);
    rest["orphans"] = orphansJson(notes.orphans);
    rest["unreadableRecords"] = notes.unreadableRecords;
    rest["reports"] = reportsJson(reports);
    // its keys go on after the files, within the one document that "{\n" opened
    const std::string keys = dumped(rest);
    out << ",\n" << std::string_view(keys).substr(2) << '\n';
}

}  // namespace murik::cli
