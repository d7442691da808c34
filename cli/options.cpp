/*
 * Declares the options to CLI11 and turns its result, or the exceptions it throws, into a Parsed
 * value, so callers never meet the parser's own types. describe binds each option to a member of
 * Options, parsing fills these in, and the paths are normalised last.
 */
#include "cli/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <string_view>

#include "convert/path_normalisation.h"

namespace murik::cli {
namespace {

const char* const kDescription =
    "Converts .repatch patches into .fxp presets for the synthesizer Murik, one preset per patch.";

// CLI11 keeps references to the members of options, so that object must outlive the parsing.
void describe(CLI::App& app, Options& options) {
    app.add_option("PATH", options.paths, "a .repatch file, or a folder holding .repatch files")->required();
    // A check returns its error message; an empty string accepts the value.
    app.add_option("-o,--out", options.outputFolder, "folder the presets are written into (default: .)")
        ->check([](const std::string& folder) { return folder.empty() ? "the output folder is empty" : ""; });
    app.add_flag("--check", options.check,
                 "a dry run: read and check every patch and write nothing, neither presets nor a report; it "
                 "names the presets a real run would write and tells what that run would meet");
    app.add_flag("--json", options.json, "print one JSON report on standard output");
    app.add_flag("-q,--quiet", options.quiet, "print only failures");
    app.add_flag("--no-report", options.noReport,
                 "write no report file (by default a run that is not clean leaves one in --out)");
    app.add_flag("-r,--recursive", options.recursive, "also convert subfolders, mirrored under --out");
    app.set_version_flag("--version", std::string("murik-convert ") + MURIK_VERSION);
}

// An argument that starts with '-' and is no option: the user most likely meant a file.
std::optional<UsageError> unknownOption(const CLI::App& app) {
    for (const std::string& word : app.remaining()) {
        if (!word.starts_with('-') || word == "--") continue;  // CLI11 leaves the "--" it obeyed among the extras
        return UsageError{"unknown option " + word + ": a file whose name starts with '-' is given as ./" + word +
                              " or after --",
                          app.help()};
    }
    return std::nullopt;
}

// Starting at min(argc, 1) skips the program's name and keeps the range valid when argc is 0. With
// argc 3, argv[1] and argv[2] are looked at.
bool asksForHelpTheWindowsWay(int argc, const char* const* argv) {
    const std::string_view question[] = {"/?", "-?"};
    return std::any_of(argv + std::min(argc, 1), argv + argc, [&](const char* word) {
        return std::find(std::begin(question), std::end(question), word) != std::end(question);
    });
}

}  // namespace

Parsed parseCommandLine(int argc, const char* const* argv) {
    CLI::App app(kDescription, "murik-convert");
    Options options;
    describe(app, options);
    app.allow_extras();  // so that an unknown option is named as such, even where PATH is missing
    // Answered before parsing, as describe declares neither spelling as an option.
    if (asksForHelpTheWindowsWay(argc, argv)) return Printed{app.help()};
    // The help and version exceptions derive from ParseError, so they must be caught before it or
    // they would be reported as usage errors.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Printed{app.help()};
    } catch (const CLI::CallForVersion& version) {
        return Printed{version.what() + std::string("\n")};
    } catch (const CLI::ParseError& error) {
        // A mistyped option without a path also fails for the missing PATH; naming the unknown
        // option is more helpful, so it takes precedence.
        return unknownOption(app).value_or(UsageError{error.what(), app.help()});
    }
    // Extras are allowed, so a parse that succeeds can still have left an unknown option behind.
    if (std::optional<UsageError> unknown = unknownOption(app)) return *unknown;
    // The folder's value cannot tell this: "--out ." looks the same as the default.
    options.outputFolderGiven = app.count("--out") > 0;
    // taken for what they name, so that what is printed, compared and stored in presets is clean
    for (std::string& path : options.paths) path = normalisedPath(path);
    options.outputFolder = normalisedPath(options.outputFolder);
    return options;
}

}  // namespace murik::cli
