#include "cli/json_output.h"

#include <nlohmann/json.hpp>

#include "platform/path_bytes.h"
#include "platform/utf8.h"

namespace murik::cli {
namespace {

using json = nlohmann::ordered_json;

// A text that is not valid UTF-8 (a path, or an error quoting one) shows U+FFFD for each invalid
// sequence rather than aborting the report.
std::string dumped(const json& document) { return document.dump(2, ' ', false, json::error_handler_t::replace); }

json fieldOrNull(int value) { return value == 0 ? json(nullptr) : json(value); }

// Where UTF-8 cannot spell a path, its exact name goes beside it as KEY + "Bytes", so that a
// script can still find the file.
void addPath(json& object, const std::string& key, const std::optional<std::string>& path) {
    object[key] = path ? json(*path) : json(nullptr);
    if (path && !platform::isUtf8(*path)) object[key + "Bytes"] = platform::pathBytesHex(*path);
}

json toJson(const FileReport& file) {
    json diagnostics = json::array();
    for (const Diagnostic& diagnostic : file.diagnostics)
        diagnostics.push_back({{"code", diagnostic.code}, {"field", diagnostic.field}, {"line", diagnostic.line}});
    json object = json::object();
    addPath(object, "source", file.source);
    addPath(object, "preset", file.preset);
    addPath(object, "renamedFrom", file.renamedFrom);
    object["status"] = file.converted() ? "converted" : file.failure ? "failed" : "skipped";
    object["replaced"] = file.replaced;
    object["error"] = file.failure ? json(file.failure->text) : json(nullptr);
    object["field"] = file.failure ? fieldOrNull(file.failure->field) : json(nullptr);
    object["line"] = file.failure ? fieldOrNull(file.failure->line) : json(nullptr);
    object["reason"] = file.skipped                                   ? json(*file.skipped)
                       : file.failure && !file.failure->reason.empty() ? json(file.failure->reason)
                                                                       : json(nullptr);
    object["diagnostics"] = diagnostics;
    return object;
}

}  // namespace

void printJsonReport(std::ostream& out, const std::vector<FileReport>& files, std::size_t removedTemporaries) {
    json list = json::array();
    for (const FileReport& file : files) list.push_back(toJson(file));
    const BatchTotals totals = totalsOf(files);
    const json document = {{"files", list},
                           {"converted", totals.converted},
                           {"failed", totals.failed},
                           {"skipped", totals.skipped},
                           {"removedTemporaries", removedTemporaries}};
    out << dumped(document) << '\n';
}

}  // namespace murik::cli
