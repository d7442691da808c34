#include "kit/ckickbutton.h"

#include "kit/aeffguieditor.h"
#include "kit/cdrawcontext.h"
#include "kit/cframe.h"
#include "kit/mouse_buttons.h"

namespace murik::kit {
namespace {

// How long the press loop sleeps between polls of the pointer.
constexpr std::uint32_t kPollIntervalMs = 10;

}  // namespace

CKickButton::CKickButton(const CRect& size, CControlListener* listener, int tag, std::shared_ptr<CBitmap> background,
                         const CPoint& offset)
    : CControl(size, listener, tag, std::move(background)), offset_(offset) {}

void CKickButton::draw(CDrawContext* context) {
    if (const CBitmap* image = getBackground()) {
        const int shift = getValue() == 0.0f ? 0 : getViewSize().height();
        image->draw(context, getViewSize(), CPoint{offset_.x, offset_.y + shift});
    }
    setDirty(false);
}

void CKickButton::onMouseDown(CDrawContext* context, const CPoint&, int buttons) {
    if ((buttons & kLButton) == 0 || getFrame() == nullptr) return;
    if (modifierClickTaken(context, buttons)) return;
    trackPress(context, *getFrame());
}

// Every report may run a modal dialog during which the host closes the editor, and the host's
// idle may do the same, so after each the loop checks that this button still exists. The edit
// bracket is closed whenever the editor itself is still there.
void CKickButton::trackPress(CDrawContext* context, CFrame& frame) {
    AEffGUIEditor& editor = frame.getEditor();
    const Lifetime::Watch editorAlive = editor.watchLifetime();
    const Lifetime::Watch self = watchLifetime();
    const int tag = getTag();
    PointerInput& pointer = frame.pointer();
    const unsigned press = ++presses_;
    editor.beginEdit(tag);
    bool alive = show(1.0f, context, frame);
    while (alive && pointer.leftButtonDown()) {
        const bool ended = endedPress_ == press;
        const float wanted = !ended && getViewSize().contains(pointer.position()) ? 1.0f : 0.0f;
        if (wanted != getValue()) alive = show(wanted, context, frame);
        if (alive) editor.doIdleStuff(pointer.milliseconds());
        alive = alive && self.alive();
        if (alive) pointer.wait(kPollIntervalMs);
    }
    if (alive) show(0.0f, context, frame);
    if (editorAlive.alive()) editor.endEdit(tag);
}

void CKickButton::endPress() {
    endedPress_ = presses_;
    setValue(0.0f);
    setDirty(true);
}

bool CKickButton::show(float value, CDrawContext* context, CFrame& frame) {
    const Lifetime::Watch self = watchLifetime();
    setValue(value);
    setDirty(true);
    frame.idle();
    if (getListener() != nullptr) getListener()->valueChanged(context, this);
    return self.alive();
}

}  // namespace murik::kit
