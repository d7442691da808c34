#include "cli/json_output.h"

#include <nlohmann/json.hpp>

namespace murik::cli {
namespace {

using json = nlohmann::ordered_json;

// Patch texts are bytes in the ANSI code page, not UTF-8; invalid sequences become U+FFFD
// rather than aborting the report.
std::string dumped(const json& document) { return document.dump(2, ' ', false, json::error_handler_t::replace); }

json fieldOrNull(int value) { return value == 0 ? json(nullptr) : json(value); }

json toJson(const FileReport& file) {
    json diagnostics = json::array();
    for (const Diagnostic& diagnostic : file.diagnostics)
        diagnostics.push_back({{"code", diagnostic.code}, {"field", diagnostic.field}, {"line", diagnostic.line}});
    return {
        {"source", file.source},
        {"preset", file.preset ? json(*file.preset) : json(nullptr)},
        {"status", file.converted() ? "converted" : "failed"},
        {"error", file.failure ? json(file.failure->text) : json(nullptr)},
        {"field", file.failure ? fieldOrNull(file.failure->field) : json(nullptr)},
        {"line", file.failure ? fieldOrNull(file.failure->line) : json(nullptr)},
        {"diagnostics", diagnostics},
    };
}

}  // namespace

void printJsonReport(std::ostream& out, const std::vector<FileReport>& files) {
    json list = json::array();
    for (const FileReport& file : files) list.push_back(toJson(file));
    const BatchTotals totals = totalsOf(files);
    const json document = {{"files", list}, {"converted", totals.converted}, {"failed", totals.failed}};
    out << dumped(document) << '\n';
}

}  // namespace murik::cli
