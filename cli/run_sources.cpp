/*
 * Gathers what the engine needs for one run and hands back its outcomes; the default and working
 * images are locals that last until runLibrary returns.
 */
#include "cli/run_sources.h"

#include <algorithm>
#include <iterator>

#include "convert/default_image.h"
#include "platform/files.h"

namespace murik::cli {

std::vector<SourceOutcome> runSources(const std::vector<LibrarySource>& sources, const Options& options,
                                      LibraryRunListener& listener) {
    const ParameterImage defaults = makeDefaultImage();
    ParameterImage working{};
    std::vector<std::string> folders;
    // A path that names a file drops out of this list, though its source still runs.
    std::copy_if(options.paths.begin(), options.paths.end(), std::back_inserter(folders), platform::isFolder);
    LibraryRunOptions run{options.outputFolder, options.check, folders};
    run.jobs = options.jobs;
    return runLibrary(sources, run, working, defaults, listener);
}

}  // namespace murik::cli
