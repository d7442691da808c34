#include "plugin_batch/source_selection.h"

#include <algorithm>
#include <string>
#include <vector>

#include "convert/source_paths.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "plugin_batch/source_list_text.h"

namespace murik {
namespace {

platform::ChooseFilesRequest openRequest(const BatchState& batch) {
    return {"Select Files", "*.repatch", batch.bankDirectory.str()};
}

void forgetSources(BatchState& batch) {
    batch.sourceCount = 0;
    batch.refusedSources.clear();
    batch.fileListText = "None";
}

// The chosen files as the list holds them: one keeps its full path as its name; several show
// their bare names and share the folder the dialog was in.
struct Chosen {
    std::string folder;
    std::vector<std::string> names;
    std::vector<std::string> paths;
};

Chosen readChoice(const std::vector<std::string>& paths) {
    Chosen chosen;
    chosen.paths = paths;
    if (paths.size() == 1) {
        chosen.folder = directoryOf(paths[0]);
        chosen.names = paths;
        return chosen;
    }
    for (const std::string& path : paths) {
        // the last separator is the one between the dialog's folder and the name
        const auto last = std::find_if(path.rbegin(), path.rend(), platform::isPathSeparator);
        const std::size_t cut = last == path.rend() ? std::string::npos : path.size() - 1 - (last - path.rbegin());
        const std::size_t nameStart = cut == std::string::npos ? 0 : cut + 1;
        if (chosen.names.empty()) chosen.folder = path.substr(0, cut == std::string::npos ? 0 : cut);
        chosen.names.push_back(path.substr(nameStart));
    }
    return chosen;
}

void takeSources(BatchState& batch, const Chosen& chosen) {
    batch.sourceCount = 0;
    batch.refusedSources.clear();
    batch.fileListText.clear();
    bool shortened = false;
    std::size_t leftOut = 0;
    for (std::size_t i = 0; i < chosen.paths.size(); ++i) {
        const std::string& path = chosen.paths[i];
        const std::string& name = chosen.names[i];
        if (!FixedText::fits(path) || !FixedText::fits(name)) {
            batch.refusedSources.push_back(path);
            continue;
        }
        if (batch.sourceCount == kMaxSources) {
            ++leftOut;
            continue;
        }
        batch.sourceNames[batch.sourceCount] = name;
        batch.sourcePaths[batch.sourceCount] = path;
        ++batch.sourceCount;
        appendToListText(batch.fileListText, name, shortened);
    }
    if (shortened) batch.fileListText.append("..");
    if (batch.fileListText.empty()) batch.fileListText = "None";
    if (leftOut > 0)
        platform::current().messageBox(std::to_string(leftOut) + " of the chosen files were left out: at most " +
                                       std::to_string(kMaxSources) + " files can be converted at once.");
}

// A cancel needs no word; a dialog that failed is not the user's doing and is said so.
void tellWhyNothingWasChosen(platform::FileChoice::Outcome outcome) {
    using Outcome = platform::FileChoice::Outcome;
    if (outcome == Outcome::tooMany)
        platform::current().messageBox("The chosen file names do not fit in the file dialog. "
                                       "Please choose fewer files at a time.");
    else if (outcome == Outcome::failed)
        platform::current().messageBox("The file dialog could not be shown, so no files were chosen.");
}

}  // namespace

void selectSourceFiles(BatchState& batch) {
    batch.droppedSources.clear();  // the dialog's answer replaces a drop's choice, as it does its own
    batch.droppedFolders.clear();
    for (FixedText& name : batch.sourceNames) name.clear();
    const platform::FileChoice answer = platform::current().chooseFiles(openRequest(batch));
    if (answer.outcome != platform::FileChoice::Outcome::chosen) {
        forgetSources(batch);
        tellWhyNothingWasChosen(answer.outcome);
        return;
    }
    const Chosen chosen = readChoice(answer.paths);
    if (chosen.names.empty()) {
        batch.sourceCount = 0;
        batch.refusedSources.clear();
        return;
    }
    // a folder too long to hold holds no source either; the next dialog then starts where it did
    if (FixedText::fits(chosen.folder)) {
        batch.dialogPath = chosen.folder;
        batch.bankDirectory = batch.dialogPath;
    }
    takeSources(batch, chosen);
}

}  // namespace murik
