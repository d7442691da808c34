#include "editor/u_editor.h"

#include <initializer_list>
#include <utility>

#include "batch/dropped_library.h"
#include "editor/help_document.h"
#include "kit/cframe.h"
#include "platform/platform.h"
#include "plugin_batch/batch_conversion.h"
#include "plugin_batch/folder_selection.h"
#include "plugin_batch/source_selection.h"
#include "resources/image_ids.h"

namespace murik {
namespace {

// Every control carries this tag; the editor tells them apart by identity.
constexpr int kControlTag = 9999;

constexpr ERect kEditorRect{0, 0, 400, 600};  // top, left, bottom, right

// Layout in frame coordinates: the buttons sit beside the background's labels, the displays
// over its two dark bars.
constexpr kit::CPoint kSourceFilesButton{29, 100};
constexpr kit::CPoint kExportFolderButton{29, 200};
constexpr kit::CPoint kConvertButton{29, 300};
constexpr kit::CPoint kHelpButton{557, 25};
constexpr kit::CRect kSourceFilesDisplay{29, 140, 568, 165};
constexpr kit::CRect kExportFolderDisplay{29, 240, 568, 265};

// The frame owns what it holds; the editor keeps the plain pointer to know the control again.
template <class View>
View* place(kit::CFrame& frame, std::unique_ptr<View> view) {
    View* const placed = view.get();
    frame.addView(std::move(view));
    return placed;
}

}  // namespace

// Between two steps of a scan or a run: the host's messages, the progress shown, and whether to go on.
class uEditor::Steps final : public OperationProgress {
public:
    explicit Steps(uEditor& editor) : editor_(editor) {}

    bool carryOn() override {
        if (!platform::current().pumpMessages()) quitting_ = true;
        editor_.showProgressIfDue();
        return !editor_.stopRequested_ && !closing();
    }
    bool closing() const override { return quitting_ || editor_.effect().isClosing(); }

private:
    uEditor& editor_;
    bool quitting_ = false;
};

uEditor::uEditor(AudioEffectX* effect, EditorModel model)
    : AEffGUIEditor(effect),
      model_(model),
      sourceDrops_(model.batch, holdsSources),
      folderDrops_(model.batch, holdsOneFolder) {
    setRect(kEditorRect);
}

void uEditor::loadBitmaps() {
    backgroundBitmap_ = std::make_shared<kit::CBitmap>(resources::kBackgroundImage);
    buttonBitmap_ = std::make_shared<kit::CBitmap>(resources::kButtonImage);
    helpBitmap_ = std::make_shared<kit::CBitmap>(resources::kHelpImage);
}

// The bitmap stacks the released image over the pressed one, so a button is half its height.
std::unique_ptr<kit::CKickButton> uEditor::makeButton(int left, int top, const std::shared_ptr<kit::CBitmap>& bitmap) {
    const kit::CRect size = kit::CRect::fromSize(left, top, bitmap->getWidth(), bitmap->getHeight() / 2);
    return std::make_unique<kit::CKickButton>(size, this, kControlTag, bitmap);
}

std::unique_ptr<blueTextButton> uEditor::makeDisplay(const kit::CRect& size) {
    auto display = std::make_unique<blueTextButton>(size, this, kControlTag);
    display->setText("None");
    return display;
}

bool uEditor::open(void* parentWindow) {
    AEffGUIEditor::open(parentWindow);
    loadBitmaps();
    auto sourceFilesButton = makeButton(kSourceFilesButton.x, kSourceFilesButton.y, buttonBitmap_);
    auto exportFolderButton = makeButton(kExportFolderButton.x, kExportFolderButton.y, buttonBitmap_);
    auto convertButton = makeButton(kConvertButton.x, kConvertButton.y, buttonBitmap_);
    auto sourceFilesDisplay = makeDisplay(kSourceFilesDisplay);
    auto exportFolderDisplay = makeDisplay(kExportFolderDisplay);
    helpButton_ = makeButton(kHelpButton.x, kHelpButton.y, helpBitmap_);

    const kit::CRect frameSize =
        kit::CRect::fromSize(0, 0, backgroundBitmap_->getWidth(), backgroundBitmap_->getHeight());
    auto frame = std::make_unique<kit::CFrame>(frameSize, getParentWindow(), *this);
    frame->setBackground(backgroundBitmap_);
    sourceFilesButton_ = place(*frame, std::move(sourceFilesButton));
    exportFolderButton_ = place(*frame, std::move(exportFolderButton));
    convertButton_ = place(*frame, std::move(convertButton));
    sourceFilesDisplay_ = place(*frame, std::move(sourceFilesDisplay));
    exportFolderDisplay_ = place(*frame, std::move(exportFolderDisplay));
    takeDrops(*frame);
    setFrame(std::move(frame));
    return true;
}

// Everywhere but the export display takes sources: the buttons, the source display and the
// background around them.
void uEditor::takeDrops(kit::CFrame& frame) {
    const std::initializer_list<kit::CView*> takingSources{&frame, sourceFilesButton_, exportFolderButton_,
                                                           convertButton_, sourceFilesDisplay_};
    for (kit::CView* view : takingSources) view->setDropHandler(&sourceDrops_);
    exportFolderDisplay_->setDropHandler(&folderDrops_);
}

void uEditor::close() {
    backgroundBitmap_.reset();
    buttonBitmap_.reset();
    helpBitmap_.reset();
    if (getFrame() != nullptr) getFrame()->removeAll();
    AEffGUIEditor::close();
    helpButton_.reset();
    sourceFilesButton_ = exportFolderButton_ = convertButton_ = nullptr;
    sourceFilesDisplay_ = exportFolderDisplay_ = nullptr;
    sourceDrops_.forgetDropped();
    folderDrops_.forgetDropped();
}

void uEditor::idle() {
    if (getFrame() == nullptr) return;
    AEffGUIEditor::idle();
    refreshDisplays();
    actOnDrops();
}

void uEditor::refreshDisplays() {
    const BatchState& batch = model_.batch;
    sourceFilesDisplay_->setText(batch.statusText.empty() ? batch.fileListText.c_str() : batch.statusText.c_str());
    exportFolderDisplay_->setText(batch.folderText.c_str());
}

// A drop is acted on only outside every operation and outside the kit's own idle pacing, which
// runs inside a press.
void uEditor::actOnDrops() {
    if (model_.batch.operationRunning || isInIdle()) return;
    if (!folderDrops_.hasDropped() && !sourceDrops_.hasDropped()) return;
    const AudioEffect::CloseDeferral keepPluginOpen(effect());
    const OperationMark running(model_.batch);
    forgetLastOutcome();
    if (const auto folder = folderDrops_.takeDropped()) chooseDroppedFolder(model_.batch, folder->front());
    if (const auto sources = sourceDrops_.takeDropped())
        runStepped([&](OperationProgress& steps) { chooseDroppedSources(model_.batch, *sources, steps); });
    // the new choice shows at the next idle, as a dialog's does
    if (getFrame() != nullptr) refreshDisplays();
}

// The editor never takes a key, so the host handles it.
bool uEditor::onKeyDown(VstKeyCode&) { return false; }

// The wheel is taken and does nothing.
bool uEditor::onWheel(float) { return true; }

// The operations run modal dialogs and message boxes, and a scan or a run of dropped sources
// handles the host's messages between its steps. Those message loops keep the editor clickable
// (the boxes have no owner window), so a press there is ignored while one operation is under
// way: a second run would share the working image with the first. CONVERT during a scan or a
// run of dropped sources ends it after the file at hand. Inside those loops the host may also
// close this editor or the whole plug-in; the plug-in then goes once the operation has
// returned, and this editor with it, so nothing here is touched after the deferral ends.
void uEditor::valueChanged(kit::CDrawContext*, kit::CControl* control) {
    if (control->getValue() <= 0.5f) return;
    if (model_.batch.operationRunning) {
        if (control == convertButton_ && stepping_) stopRequested_ = true;
        return;
    }
    const AudioEffect::CloseDeferral keepPluginOpen(effect());
    const OperationMark running(model_.batch);
    if (control == sourceFilesButton_) {
        forgetLastOutcome();
        selectSourceFiles(model_.batch);
    } else if (control == exportFolderButton_) {
        forgetLastOutcome();
        selectExportFolder(model_.batch);
    } else if (control == convertButton_) {
        convert();
    } else if (control == helpButton_.get()) {
        openHelpDocument();
    }
}

// A choice or a drop ends the showing of the last run's outcome: it may no longer describe
// what CONVERT would do, or where the report is.
void uEditor::forgetLastOutcome() { model_.batch.statusText.clear(); }

// CONVERT is the stop of a run of dropped sources, so during the run it looks as always,
// ready to be pressed, rather than held down by the press that started it.
void uEditor::convert() {
    if (model_.batch.droppedSources.empty()) {
        convertAll(model_.batch, model_.working, model_.defaults);
        return;
    }
    convertButton_->endPress();
    getFrame()->idle();
    runStepped([&](OperationProgress& steps) {
        convertDroppedSources(model_.batch, model_.working, model_.defaults, steps, platform::localTimeNow);
    });
}

template <typename Operation>
void uEditor::runStepped(Operation&& operation) {
    struct Stepping {
        explicit Stepping(uEditor& editor) : editor_(editor) {
            editor_.stepping_ = true;
            editor_.stopRequested_ = false;
            editor_.progressShown_ = false;
        }
        ~Stepping() { editor_.stepping_ = editor_.stopRequested_ = false; }
        uEditor& editor_;
    } stepping(*this);
    Steps steps(*this);
    operation(steps);
}

// The editor may be closed meanwhile, and opened again; its frame's clock paces the showing.
void uEditor::showProgressIfDue() {
    kit::CFrame* const frame = getFrame();
    if (frame == nullptr) return;
    const std::uint32_t now = frame->pointer().milliseconds();
    if (progressShown_ && now - progressShownAt_ < kProgressIntervalMs) return;
    progressShown_ = true;
    progressShownAt_ = now;
    refreshDisplays();
    frame->idle();
}

}  // namespace murik
