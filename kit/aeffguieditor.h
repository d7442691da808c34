#pragma once
// The editor base: what the plug-in base asks of an editor, the frame of one opening, edit
// notifications to the plug-in, and the idle pacing that keeps the host alive while a control
// holds the user-interface thread.

#include <cstdint>
#include <memory>

#include "kit/cframe.h"
#include "kit/lifetime.h"
#include "kit/ole_session.h"
#include "vst/aeff_editor.h"
#include "vst/audio_effect_x.h"

namespace murik::kit {

class AEffGUIEditor : public AEffEditor {
public:
    // Attaches itself as effect's editor: effect owns it from here on and declares
    // effFlagsHasEditor. effect is never null.
    explicit AEffGUIEditor(AudioEffectX* effect);
    ~AEffGUIEditor() override;

    bool getRect(ERect** rect) override;
    // Remembers the host's window; a derived editor builds its frame after calling this.
    bool open(void* parentWindow) override;
    // Destroys the frame, and with it the window and the views placed in it.
    void close() override;
    // Lets the frame repaint what is dirty, unless the kit is inside its own idle pacing.
    void idle() override;
    bool onKeyDown(VstKeyCode& keyCode) override;
    bool onKeyUp(VstKeyCode& keyCode) override;
    bool onWheel(float distance) override;
    bool setKnobMode(VstInt32 mode) override;

    CFrame* getFrame() const { return frame_.get(); }
    // The host's window given to the last open.
    void* getParentWindow() const { return parentWindow_; }

    // Passed to the plug-in's beginEdit and endEdit.
    void beginEdit(VstInt32 index);
    void endEdit(VstInt32 index);

    // Called while a control holds the mouse: at most every kIdleIntervalMs it runs idle() and
    // the host's idle with the in-idle flag set, then repaints what became dirty. A plug-in
    // close the host sends in its idle is carried out on return, which then ends this editor.
    void doIdleStuff(std::uint32_t nowMilliseconds);
    bool isInIdle() const { return inIdle_; }
    static constexpr std::uint32_t kIdleIntervalMs = 100;

    Lifetime::Watch watchLifetime() const { return lifetime_.watch(); }

protected:
    AudioEffectX& effect() const { return *effect_; }
    void setRect(const ERect& rect) { rect_ = rect; }
    void setFrame(std::unique_ptr<CFrame> frame) { frame_ = std::move(frame); }

private:
    OleSession ole_;  // first in, last out: windows revoke their drop targets before it ends
    AudioEffectX* effect_;
    ERect rect_{};
    void* parentWindow_ = nullptr;
    std::unique_ptr<CFrame> frame_;
    std::uint32_t lastIdleTime_ = 0;
    bool inIdle_ = false;
    Lifetime lifetime_;
};

}  // namespace murik::kit
