// murik-convert: converts .repatch patches into .fxp presets from a shell, or from Explorer.

#include <iostream>
#include <vector>

#include "cli/command_line.h"
#include "cli/lost_output.h"
#include "platform/command_line.h"
#include "platform/console.h"

int main(int argc, char** argv) {
    using namespace murik;
    const platform::ConsoleText consoleText;
    platform::keepRunningWhenWritesFail();
    const cli::Start start = cli::startOf(platform::consoleFacts(), platform::programExpandsWildcards());
    const std::vector<std::string> arguments = platform::commandLineArguments(argc, argv);
    std::vector<const char*> words;
    for (const std::string& argument : arguments) words.push_back(argument.c_str());
    const int status = cli::runCommandLine(static_cast<int>(words.size()), words.data(), std::cout, std::cerr, start);
    // Explorer closes the window as soon as the program ends, before anyone has read it
    if (start.fromExplorer) {
        std::cout << '\n' << cli::kCloseWindowPrompt << std::endl;
        platform::waitForKey();
    }
    return cli::statusAfterOutput(status, std::cout, std::cerr);
}
