#include <string>
#include <string_view>

#include "convert/batch_operations.h"
#include "convert/source_list_text.h"
#include "convert/source_paths.h"
#include "platform/platform.h"

namespace murik {
namespace {

constexpr std::uint32_t kOpenFlags = 0x00080A00;  // OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT
// Room for the folder and 256 names of a full path's length each, so the file limit is reached
// before the dialog's.
constexpr std::size_t kFullPath = 260;
constexpr std::size_t kDialogCharacters = (kMaxSources + 1) * kFullPath;

platform::OpenFilesRequest openRequest(const BatchState& batch) {
    platform::OpenFilesRequest request;
    request.filter = std::string("*.repatch\0*.repatch\0", 20);  // the string's own NUL ends the list
    request.initialDirectory = batch.bankDirectory.str();
    request.title = "Select Files";
    request.flags = kOpenFlags;
    request.defaultExtension = "repatch";
    request.bufferSize = kDialogCharacters;
    return request;
}

void forgetSources(BatchState& batch) {
    batch.sourceCount = 0;
    batch.refusedSources.clear();
    batch.fileListText = "None";
}

// The names the dialog returned: one full path, or a folder followed by bare names.
struct Chosen {
    std::string folder;
    std::vector<std::string> names;
    bool single = false;
};

Chosen readAnswer(const platform::OpenFilesResult& answer) {
    Chosen chosen;
    const std::string_view text = answer.text;
    const std::string_view first = text.substr(0, text.find('\0'));
    if (answer.fileOffset < first.size()) {
        chosen.single = true;
        chosen.folder = directoryOf(first);
        chosen.names.emplace_back(first);
        return chosen;
    }
    chosen.folder = first;
    for (std::size_t at = answer.fileOffset; at < text.size() && text[at] != '\0';) {
        const std::size_t end = std::min(text.find('\0', at), text.size());
        chosen.names.emplace_back(text.substr(at, end - at));
        at = end + 1;
    }
    return chosen;
}

std::string fullPathOf(const Chosen& chosen, const std::string& name) {
    return chosen.single ? name : chosen.folder + "\\" + name;
}

void takeSources(BatchState& batch, const Chosen& chosen) {
    batch.sourceCount = 0;
    batch.refusedSources.clear();
    batch.fileListText.clear();
    bool shortened = false;
    std::size_t leftOut = 0;
    for (const std::string& name : chosen.names) {
        const std::string path = fullPathOf(chosen, name);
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
void tellWhyNothingWasChosen(platform::OpenFilesResult::Status status) {
    using Status = platform::OpenFilesResult::Status;
    if (status == Status::bufferTooSmall)
        platform::current().messageBox("The chosen file names do not fit in the file dialog. "
                                       "Please choose fewer files at a time.");
    else if (status == Status::failed)
        platform::current().messageBox("The file dialog could not be shown, so no files were chosen.");
}

}  // namespace

void selectSourceFiles(BatchState& batch) {
    batch.droppedSources.clear();  // the dialog's answer replaces a drop's choice, as it does its own
    for (FixedText& name : batch.sourceNames) name.clear();
    const platform::OpenFilesResult answer = platform::current().openFiles(openRequest(batch));
    if (answer.status != platform::OpenFilesResult::Status::chosen) {
        forgetSources(batch);
        tellWhyNothingWasChosen(answer.status);
        return;
    }
    const Chosen chosen = readAnswer(answer);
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
