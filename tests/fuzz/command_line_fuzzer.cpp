// Windows command lines of any bytes, split as murik-convert.exe splits its own: no argument
// ever holds a quote, and quoting the arguments again gives a line that splits into them. Then
// read as murik-convert reads its options: a usage error is one line with the usage after it, a
// suggested option is a real one, an option is never taken for --out's folder, and an empty PATH
// is always a usage problem, said before any work.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/options.h"
#include "cli/usage_problems.h"
#include "fuzz_check.h"
#include "platform/windows_command_line.h"

namespace {

using murik::fuzz::require;

// The argument in quotes, its closing backslashes doubled so that they stay backslashes.
std::string quoted(const std::string& argument) {
    std::size_t closing = 0;
    while (closing < argument.size() && argument[argument.size() - 1 - closing] == '\\') ++closing;
    return '"' + argument + std::string(closing, '\\') + '"';
}

std::string joined(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) line += (line.empty() ? "" : " ") + quoted(argument);
    return line;
}

const std::string_view kOptions[] = {"--out", "-o", "--check", "--json", "--quiet", "-q",
                                     "--recursive", "-r", "--no-report", "--jobs", "-j", "--version", "--help", "-h"};

// "unknown option WORD; did you mean OPTION?" names a real option; every other unknown option
// ends with the word on how to give a file of that name.
void checkUsageError(const murik::cli::UsageError& error) {
    require(!error.message.empty() && !error.usage.empty(), "a usage error without its message or the usage");
    if (!error.message.starts_with("unknown option ") || !error.message.ends_with("?")) return;
    for (const std::string_view option : kOptions)
        if (error.message.ends_with("; did you mean " + std::string(option) + "?")) return;
    murik::fuzz::fail("a suggestion that is no option: " + error.message);
}

// Before "--", a word after --out or -o that looks like an option is never a folder. Each word
// is what the program sees of it: up to its first zero byte.
void checkNoOptionTakenAsFolder(const std::vector<std::string>& arguments) {
    const auto seen = [&arguments](std::size_t i) { return std::string_view(arguments[i].c_str()); };
    for (std::size_t i = 0; i + 1 < arguments.size() && seen(i) != "--"; ++i) {
        const std::string_view next = seen(i + 1);
        if ((seen(i) == "--out" || seen(i) == "-o") && next.size() > 1 && next[0] == '-')
            murik::fuzz::fail("--out took the option-like word " + std::string(next) + " for its folder");
    }
}

void checkCommandLine(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv{"murik-convert"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    const murik::cli::Parsed parsed = murik::cli::parseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (const auto* error = std::get_if<murik::cli::UsageError>(&parsed)) checkUsageError(*error);
    const auto* options = std::get_if<murik::cli::Options>(&parsed);
    if (options == nullptr) return;
    checkNoOptionTakenAsFolder(arguments);
    require(!options->paths.empty(), "a run without a PATH");
    // only looked at, never written: the paths are whatever the fuzzer made
    const std::vector<std::string> problems = murik::cli::usageProblems(*options, {});
    std::size_t empty = 0;
    for (const std::string& path : options->paths) empty += path.empty() ? 1 : 0;
    std::size_t saidEmpty = 0;
    for (const std::string& problem : problems) {
        require(!problem.empty(), "a usage problem without words");
        saidEmpty += problem == "an empty PATH names no file or folder" ? 1 : 0;
    }
    require(saidEmpty == empty, "an empty PATH not said once as a usage problem");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> arguments = murik::platform::splitWindowsCommandLine(line);
    std::size_t bytes = 0;
    for (const std::string& argument : arguments) {
        if (argument.find('"') != std::string::npos) murik::fuzz::fail("an argument holds a quote");
        bytes += argument.size();
    }
    require(bytes <= line.size(), "the arguments hold more bytes than the line");
    require(arguments.size() <= line.size() / 2 + 1, "more arguments than the line can separate");
    require(murik::platform::splitWindowsCommandLine(joined(arguments)) == arguments,
            "the arguments quoted again split into others");
    checkCommandLine(arguments);
    return 0;
}
