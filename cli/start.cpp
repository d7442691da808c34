/*
 * Tells from the facts about the console how the program was started, and holds the text for a
 * start with nothing to convert.
 */
#include "cli/start.h"

namespace murik::cli {

Start startOf(const platform::ConsoleFacts& console, bool programExpandsWildcards) {
    // Both tests must hold: a process alone on its console but with a redirected stream does not
    // count as started from Explorer.
    return {console.processes == 1 && console.streamsAreConsole, programExpandsWildcards};
}

std::string_view explorerExplanation() {
    return "murik-convert turns .repatch patches into .fxp presets for the synthesizer Murik.\n"
           "\n"
           "Drag a folder of patches, or some patches, onto murik-convert.exe in Explorer:\n"
           "  the presets of a folder go into the folder beside it named \"FOLDER (Murik presets)\",\n"
           "  its subfolders included; those of single patches go into \"Murik presets\" beside them.\n"
           "\n"
           "Or run it from a Command Prompt, for example:\n"
           "  murik-convert --out \"C:\\Murik Presets\" \"C:\\My Patches\"\n"
           "murik-convert --help lists every option.\n";
}

}  // namespace murik::cli
