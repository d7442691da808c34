#pragma once
// Turns the paths on the command line into the list of patches to convert.

#include <optional>
#include <string>
#include <vector>

namespace murik::cli {

struct Source {
    std::string path;            // as given, or found inside a folder that was given
    std::string relativeFolder;  // where its preset goes below the output folder ("" for the top)
    std::optional<std::string> outputFolder = std::nullopt;  // in place of --out: beside a drop in Explorer
    std::string problem = {};    // why a folder found could not be read (then `path` is that folder)
};

// Files are taken as given (whatever their extension); a folder contributes its .repatch files
// (the extension in any case), sorted by name, and with `recursive` those of its subfolders,
// each subfolder sorted before the next. A path that does not exist stays in the list, so that
// its failure is reported, and so does a folder that cannot be read, with its problem.
std::vector<Source> findSources(const std::vector<std::string>& paths, bool recursive);

}  // namespace murik::cli
