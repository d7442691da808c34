// Windows command lines of any bytes, split as murik-convert.exe splits its own: no argument
// ever holds a quote, and quoting the arguments again gives a line that splits into them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    return 0;
}
