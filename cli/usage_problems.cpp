/*
 * Asks the disk what each source path and the output folder are, and turns what a run could not
 * use into messages. Each path adds at most one problem, and the output folder at most one after
 * them. An output folder not there yet is judged by the nearest existing entry above it.
 */
#include "cli/usage_problems.h"

#include <optional>

#include "cli/wildcards.h"
#include "convert/source_paths.h"
#include "platform/files.h"
#include "platform/problem.h"

namespace murik::cli {
namespace {

// The folder above `path`, or "" when it has none to tell (a root, a bare name).
std::string parentOf(const std::string& path) {
    std::string parent = directoryOf(path);
    // "a/" is "a", while "/" and "C:\" stay the roots they are
    while (parent.size() > 1 && platform::isPathSeparator(parent.back()) && parent[parent.size() - 2] != ':')
        parent.pop_back();
    // A root is its own parent; the empty string ends the climb in standingAbove, which would
    // otherwise never stop.
    return parent == path ? std::string() : parent;
}

std::optional<Problem> pathProblem(const std::string& path) {
    // Tested first, since the message below would have no name to show.
    if (path.empty()) return Problem{"an empty PATH names no file or folder"};
    // Any existing kind passes here, even a link to nothing.
    if (!platform::entryKindOf(path)) return Problem{path + ": no such file or folder"};
    return std::nullopt;
}

// The first thing that stands above a folder not there yet, when it is no folder.
std::optional<Problem> standingAbove(const std::string& folder) {
    // For "a/b/c" where only "a" exists, "a/b" is skipped and "a" decides.
    for (std::string above = parentOf(folder); !above.empty(); above = parentOf(above)) {
        const std::optional<platform::EntryKind> kind = platform::entryKindOf(above);
        if (!kind) continue;
        if (*kind == platform::EntryKind::linkToNothing)
            return Problem{folder + ": the output folder lies below " + above + ", a link to nothing"};
        if (*kind != platform::EntryKind::folder && *kind != platform::EntryKind::linkedFolder)
            return Problem{folder + ": the output folder lies below the file " + above};
        return std::nullopt;
    }
    // Nothing above exists, as for a bare name, so nothing stands in the way.
    return std::nullopt;
}

std::optional<Problem> outputFolderProblem(const std::string& folder) {
    const std::optional<platform::EntryKind> kind = platform::entryKindOf(folder);
    if (!kind) return standingAbove(folder);
    switch (*kind) {
    case platform::EntryKind::folder:
    case platform::EntryKind::linkedFolder: return std::nullopt;
    case platform::EntryKind::linkToNothing: return Problem{folder + ": the output folder is a link to nothing"};
    case platform::EntryKind::file:
    case platform::EntryKind::notAFile: break;
    }
    return Problem{folder + ": the output folder is a file"};
}

}  // namespace

std::vector<std::string> usageProblems(const Options& options, const Start& start) {
    std::vector<std::string> problems;
    for (const std::string& path : options.paths) {
        // When the program does not expand wildcards, such a path is checked as a literal name.
        if (start.expandWildcards && hasWildcard(path)) continue;
        if (std::optional<Problem> problem = pathProblem(path)) problems.push_back(std::move(problem->words));
    }
    if (std::optional<Problem> problem = outputFolderProblem(options.outputFolder))
        problems.push_back(std::move(problem->words));
    return problems;
}

}  // namespace murik::cli
