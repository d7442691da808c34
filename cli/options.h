#pragma once
// The command line of murik-convert.

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "batch/library_run.h"

namespace murik::cli {

struct Options {
    // Both in their lexical normal form (convert/path_normalisation.h): "Pads/." is "Pads".
    std::vector<std::string> paths;  // .repatch files and folders
    std::string outputFolder = ".";  // encoded into every preset
    bool outputFolderGiven = false;  // --out was on the command line
    bool check = false;              // read and report, write nothing
    bool json = false;               // one JSON document on standard output
    bool quiet = false;              // only failures
    bool recursive = false;          // folders include their subfolders, mirrored under outputFolder
    bool noReport = false;           // no report file, whatever the run met
    std::size_t jobs = defaultJobs();  // patches read and converted at once
};

// The most --jobs takes: more threads than this only wait on the disk.
constexpr std::size_t kMostJobs = 64;

// What the command line asked for: a run, or an answer already printed (--help, or /? and -? as
// Windows programs take it; --version), or a usage error with its one-line message and the usage.
struct Printed {
    std::string text;
};
struct UsageError {
    std::string message;
    std::string usage;
};
using Parsed = std::variant<Options, Printed, UsageError>;

Parsed parseCommandLine(int argc, const char* const* argv);

}  // namespace murik::cli
