/*
 * Both ways of choosing an export folder end in takeExportFolder, which checks the length before
 * it changes anything, so a cancelled or refused choice leaves the export folder and its display
 * text as they were.
 */
#include "plugin_batch/folder_selection.h"

#include "platform/platform.h"

namespace murik {
namespace {

void takeExportFolder(BatchState& batch, const std::string& chosen) {
    // FixedText cuts what does not fit, and a cut path would name a different folder.
    if (!FixedText::fits(chosen)) {
        platform::current().messageBox("The folder's path is longer than 255 characters. Please choose another folder.");
        return;
    }
    batch.dialogPath = chosen;
    batch.exportFolder = batch.dialogPath;
    batch.folderText = batch.exportFolder;
}

}  // namespace

void selectExportFolder(BatchState& batch) {
    batch.dialogPath.clear();
    const std::optional<std::string> chosen =
        platform::current().chooseFolder({"Select Folder", batch.exportFolder.str()});
    if (chosen) takeExportFolder(batch, *chosen);
}

void chooseDroppedFolder(BatchState& batch, const std::string& folder) {
    batch.dialogPath.clear();
    takeExportFolder(batch, folder);
}

}  // namespace murik
