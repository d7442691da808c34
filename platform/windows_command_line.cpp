#include "platform/windows_command_line.h"

namespace murik::platform {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> splitWindowsCommandLine(std::string_view line) {
    std::vector<std::string> arguments;
    std::string current;
    bool started = false;  // an argument has begun, even an empty one ("")
    bool quoted = false;
    for (std::size_t at = 0; at < line.size();) {
        const char c = line[at];
        if (isBlank(c) && !quoted) {
            if (started) arguments.push_back(current);
            current.clear();
            started = false;
            ++at;
            continue;
        }
        started = true;
        if (c == '\\') {
            std::size_t run = 0;
            while (at < line.size() && line[at] == '\\') ++run, ++at;
            const bool beforeQuote = at < line.size() && line[at] == '"';
            // before a quote the backslashes are halved; an odd one left over stays a backslash
            current.append(beforeQuote ? (run + 1) / 2 : run, '\\');
            continue;
        }
        if (c == '"') quoted = !quoted;
        else current += c;
        ++at;
    }
    if (started) arguments.push_back(current);
    return arguments;
}

}  // namespace murik::platform
