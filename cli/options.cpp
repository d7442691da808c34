#include "cli/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "convert/path_normalisation.h"
#include "platform/files.h"

namespace murik::cli {
namespace {

const char* const kDescription =
    "Converts .repatch patches into .fxp presets for the synthesizer Murik, one preset per patch.";

// Why `text` is no number of jobs; empty when it is one.
std::string jobsProblem(const std::string& text) {
    const bool digits = !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos;
    if (digits && std::stoul(text) >= 1 && std::stoul(text) <= kMostJobs) return {};
    return "the number of jobs is a whole number from 1 to " + std::to_string(kMostJobs) + ", not " + text;
}

void describe(CLI::App& app, Options& options, std::string& jobs) {
    app.add_option("PATH", options.paths, "a .repatch file, or a folder holding .repatch files")->required();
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
    app.add_option("-j,--jobs", jobs,
                   "how many patches are read and converted at once (default: the machine's cores, up to 8); "
                   "1 converts one after the other. What is written and printed is the same whatever the number")
        ->type_name("N")
        ->check(jobsProblem);
    app.set_version_flag("--version", std::string("murik-convert ") + MURIK_VERSION);
}

// How many single edits (a letter added, dropped, changed, or two swapped) make `a` into `b`.
std::size_t editsBetween(std::string_view a, std::string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    return d[a.size()][b.size()];
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The real option a mistyped one most likely meant: a long one a couple of edits away ("--recurse",
// "--jsno"), or a short one in the other case ("-R"). None for what looks like a file
// ("-x.repatch") or is far from every option.
std::optional<std::string> nearestOption(const CLI::App& app, std::string_view word) {
    std::string_view bare = word.substr(std::min(word.find_first_not_of('-'), word.size()));
    bare = bare.substr(0, bare.find('='));
    if (bare.empty() || bare.find_first_of("./\\") != std::string_view::npos) return std::nullopt;
    std::optional<std::string> nearest;
    std::size_t fewest = 3;  // more edits than this and it is some other word
    for (const CLI::Option* option : app.get_options()) {
        if (bare.size() == 1 && word.size() == 2) {
            for (const std::string& letter : option->get_snames())
                if (letter.size() == 1 && lowerAscii(letter[0]) == lowerAscii(bare[0])) return "-" + letter;
            continue;
        }
        for (const std::string& name : option->get_lnames()) {
            // their lengths alone need more edits than that, however long the word
            if (bare.size() > name.size() + fewest || name.size() > bare.size() + fewest) continue;
            const std::size_t edits = editsBetween(bare, name);
            if (edits < fewest && 2 * edits < name.size()) {
                fewest = edits;
                nearest = "--" + name;
            }
        }
    }
    return nearest;
}

// An argument that starts with '-' and is no option: a typing mistake in an option, or a file.
std::optional<UsageError> unknownOption(const CLI::App& app) {
    for (const std::string& word : app.remaining()) {
        if (!word.starts_with('-') || word == "--") continue;  // CLI11 leaves the "--" it obeyed among the extras
        if (const std::optional<std::string> meant = nearestOption(app, word))
            return UsageError{"unknown option " + word + "; did you mean " + *meant + "?", app.help()};
        return UsageError{"unknown option " + word + ": a file whose name starts with '-' is given as ." +
                              platform::pathSeparator() + word + " or after --",
                          app.help()};
    }
    return std::nullopt;
}

// "--out --check" would make a folder of the option the user forgot a folder before; a folder
// so named is still given as "--out=--check".
std::optional<UsageError> optionTakenAsFolder(const CLI::App& app, int argc, const char* const* argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") return std::nullopt;
        const std::string_view next = argv[i + 1];
        if ((word == "--out" || word == "-o") && next.size() > 1 && next.starts_with('-'))
            return UsageError{std::string(word) + " " + std::string(next) + ": " + std::string(next) +
                                  " looks like an option, not a folder; a folder of that name is given as --out=" +
                                  std::string(next),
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
    std::string jobs;
    describe(app, options, jobs);
    app.allow_extras();  // so that an unknown option is named as such, even where PATH is missing
    if (asksForHelpTheWindowsWay(argc, argv)) return Printed{app.help()};
    if (std::optional<UsageError> taken = optionTakenAsFolder(app, argc, argv)) return *taken;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Printed{app.help()};
    } catch (const CLI::CallForVersion& version) {
        return Printed{version.what() + std::string("\n")};
    } catch (const CLI::ParseError& error) {
        return unknownOption(app).value_or(UsageError{error.what(), app.help()});
    }
    if (std::optional<UsageError> unknown = unknownOption(app)) return *unknown;
    options.outputFolderGiven = app.count("--out") > 0;
    if (!jobs.empty()) options.jobs = std::stoul(jobs);
    // taken for what they name, so that what is printed, compared and stored in presets is clean
    // an empty one (an unset "$LIB") stays empty, so that it is refused rather than read as "."
    for (std::string& path : options.paths)
        if (!path.empty()) path = normalisedPath(path);
    options.outputFolder = normalisedPath(options.outputFolder);
    return options;
}

}  // namespace murik::cli
