#include "kit/aeffguieditor.h"

namespace murik::kit {

AEffGUIEditor::AEffGUIEditor(AudioEffectX* effect) : effect_(effect) { effect_->setEditor(this); }

AEffGUIEditor::~AEffGUIEditor() = default;

bool AEffGUIEditor::getRect(ERect** rect) {
    *rect = &rect_;
    return true;
}

bool AEffGUIEditor::open(void* parentWindow) {
    parentWindow_ = parentWindow;
    return true;
}

void AEffGUIEditor::close() { frame_.reset(); }

void AEffGUIEditor::idle() {
    if (frame_ != nullptr && !inIdle_) frame_->idle();
}

// No view of this kit takes keys, so the host keeps them.
bool AEffGUIEditor::onKeyDown(VstKeyCode&) { return false; }

bool AEffGUIEditor::onKeyUp(VstKeyCode&) { return false; }

bool AEffGUIEditor::onWheel(float) { return false; }

// There are no knobs whose mode could differ, so any mode is accepted.
bool AEffGUIEditor::setKnobMode(VstInt32) { return true; }

void AEffGUIEditor::beginEdit(VstInt32 index) { effect_->beginEdit(index); }

void AEffGUIEditor::endEdit(VstInt32 index) { effect_->endEdit(index); }

void AEffGUIEditor::doIdleStuff(std::uint32_t nowMilliseconds) {
    if (nowMilliseconds - lastIdleTime_ < kIdleIntervalMs) return;
    // The host may close the plug-in in its idle; it goes, and this editor with it, only once
    // nothing here is touched any more: the hold is the last to end.
    const AudioEffect::CloseDeferral keepPluginOpen(*effect_);
    lastIdleTime_ = nowMilliseconds;
    inIdle_ = true;
    idle();
    effect_->masterIdle();
    inIdle_ = false;
    if (frame_ != nullptr) frame_->idle();
}

}  // namespace murik::kit
