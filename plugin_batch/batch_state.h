#pragma once
// What the user has chosen in the editor: the source list, the export folder and the two texts
// the editor shows. The plug-in object owns one; nothing of it is saved.

#include <array>
#include <string>
#include <vector>

#include "batch/library_scan.h"
#include "plugin_batch/fixed_text.h"

namespace murik {

inline constexpr int kMaxSources = 256;

struct BatchState {
    std::array<FixedText, kMaxSources> sourceNames;  // as the dialog gave them: bare names, or one full path
    std::array<FixedText, kMaxSources> sourcePaths;  // the full path of each source
    int sourceCount = 0;
    std::vector<std::string> refusedSources;         // chosen, but too long a path to hold
    FixedText currentSourcePath;                     // the source being converted
    // What a drop on the editor chose in place of the dialog's list, without its limit; empty
    // while the dialog's list is the choice.
    std::vector<LibrarySource> droppedSources;
    std::vector<std::string> droppedFolders;         // the folders of that drop, for their presets whose patch is gone
    FixedText fileListText{"None"};
    FixedText folderText{"None"};
    FixedText exportFolder{"c:\\"};
    FixedText dialogPath;                            // scratch: the folder a dialog reported
    FixedText bankDirectory{"c:\\"};                // where the open dialog starts
    // Shown in place of fileListText while it is not empty: a scan's or a run's progress, then
    // a run's outcome until the next choice.
    FixedText statusText;
    bool operationRunning = false;                   // one of the user's operations is under way
};

// Marks an operation as under way for its lifetime.
class OperationMark {
public:
    explicit OperationMark(BatchState& batch) : batch_(batch) { batch_.operationRunning = true; }
    ~OperationMark() { batch_.operationRunning = false; }
    OperationMark(const OperationMark&) = delete;
    OperationMark& operator=(const OperationMark&) = delete;

private:
    BatchState& batch_;
};

}  // namespace murik
