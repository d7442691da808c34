#pragma once
// The plug-in's operations on files and folders dropped on the editor: taking them as the
// sources, and converting them in one run however many they are. Both step through their work
// (a folder listed, a file converted) and let `progress` keep the host's window alive between
// two steps and end the operation there; batch.statusText says how far it has come meanwhile.

#include <string>
#include <vector>

#include "batch/report_file.h"
#include "convert/parameter_image.h"
#include "plugin_batch/batch_state.h"

namespace murik {

class OperationProgress {
public:
    virtual ~OperationProgress() = default;
    // Between two steps: the window system's messages are handled and batch.statusText is
    // shown. False ends the operation there.
    virtual bool carryOn() = 0;
    // True once nobody is there to read a message box: the plug-in is closing.
    virtual bool closing() const = 0;
};

// Scans what was dropped (batch/dropped_library.h) and makes it the choice in place of the dialog's
// list, the file display telling what CONVERT will do (library_texts.h). A scan that was ended
// leaves the choice as it was, and so does one that found no patch, which says so in a box.
void chooseDroppedSources(BatchState& batch, const std::vector<std::string>& paths, OperationProgress& progress);

// Converts the dropped sources into the export folder, each into its folder below it (one
// LibraryRun), between "Started Converting" and one box with the run's counts and where its
// report is; no box for a value out of range, the report holds them. Ended early, it keeps what
// was done and the box says how far it came; while the plug-in closes it shows no box. Then
// batch.statusText tells the run's outcome (library_texts.h) until the next choice.
void convertDroppedSources(BatchState& batch, ParameterImage& working, const ParameterImage& defaults,
                           OperationProgress& progress, const Clock& clock);

}  // namespace murik
