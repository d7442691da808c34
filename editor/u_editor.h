#pragma once
// The plug-in's editor: a 600 x 400 window with three push buttons (choose the sources, choose
// the export folder, convert) and two displays of the chosen files and folder. Files and folders
// dropped anywhere on it but the export display become the sources; a folder dropped on the
// export display becomes the export folder.

#include <cstdint>
#include <memory>

#include "editor/blue_text_button.h"
#include "editor/drop_target.h"
#include "editor/editor_model.h"
#include "kit/aeffguieditor.h"
#include "kit/cbitmap.h"
#include "kit/ckickbutton.h"
#include "plugin_batch/library_operations.h"

namespace murik {

class uEditor final : public kit::AEffGUIEditor, public kit::CControlListener {
public:
    // Attaches itself to effect, which owns it from then on. model belongs to the same plug-in.
    uEditor(AudioEffectX* effect, EditorModel model);

    // Builds the bitmaps, the controls and the frame inside parentWindow; always true.
    bool open(void* parentWindow) override;
    // Releases everything open built; a drop not yet acted on is forgotten.
    void close() override;
    // Repaints what is dirty, then copies the plug-in's two texts into the displays, which
    // therefore repaint at every following idle; then acts on a drop taken since the last idle.
    void idle() override;
    bool onKeyDown(VstKeyCode& keyCode) override;
    bool onWheel(float distance) override;

    // A push button pressed (value above 0.5) runs its operation; anything else does nothing.
    void valueChanged(kit::CDrawContext* context, kit::CControl* control) override;

    // The progress of a scan or a run of dropped sources is shown at least this often.
    static constexpr std::uint32_t kProgressIntervalMs = 50;

private:
    class Steps;

    void loadBitmaps();
    std::unique_ptr<kit::CKickButton> makeButton(int left, int top, const std::shared_ptr<kit::CBitmap>& bitmap);
    std::unique_ptr<blueTextButton> makeDisplay(const kit::CRect& size);
    void takeDrops(kit::CFrame& frame);
    void refreshDisplays();
    void forgetLastOutcome();
    void convert();
    void actOnDrops();
    // Runs one operation that steps through its work, with CONVERT as its stop.
    template <typename Operation>
    void runStepped(Operation&& operation);
    void showProgressIfDue();

    EditorModel model_;
    std::shared_ptr<kit::CBitmap> backgroundBitmap_;
    std::shared_ptr<kit::CBitmap> buttonBitmap_;
    std::shared_ptr<kit::CBitmap> helpBitmap_;
    // Placed in the frame, which owns them; null while closed.
    kit::CKickButton* sourceFilesButton_ = nullptr;
    kit::CKickButton* exportFolderButton_ = nullptr;
    kit::CKickButton* convertButton_ = nullptr;
    blueTextButton* sourceFilesDisplay_ = nullptr;
    blueTextButton* exportFolderDisplay_ = nullptr;
    // Built but never placed: the help action stays out of the user's way.
    std::unique_ptr<kit::CKickButton> helpButton_;

    DropTarget sourceDrops_;
    DropTarget folderDrops_;
    bool stepping_ = false;       // a scan or a run of dropped sources is under way
    bool stopRequested_ = false;  // CONVERT was pressed again during it
    bool progressShown_ = false;
    std::uint32_t progressShownAt_ = 0;
};

}  // namespace murik
