#include "kit/win32/frame_drop_target.h"

#include "kit/cframe.h"
#include "kit/win32/dropped_files.h"

namespace murik::kit {
namespace {

// A source that does not allow a copy offers nothing the kit can take.
DropData offered(IDataObject* data, DWORD allowed) {
    return (allowed & DROPEFFECT_COPY) != 0 ? droppedFiles(data) : DropData{};
}

DWORD oleEffect(DragEffect answer, DWORD allowed) {
    return answer == DragEffect::kCopy && (allowed & DROPEFFECT_COPY) != 0 ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

// Views run our own code; nothing they throw may unwind into OLE.
template <typename Ask>
HRESULT answerWith(DWORD* effect, Ask&& ask) {
    if (effect == nullptr) return E_INVALIDARG;
    const DWORD allowed = *effect;
    *effect = DROPEFFECT_NONE;
    try {
        *effect = oleEffect(ask(allowed), allowed);
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace

HRESULT FrameDropTarget::QueryInterface(REFIID id, void** object) {
    if (object == nullptr) return E_POINTER;
    if (id == IID_IUnknown || id == IID_IDropTarget) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG FrameDropTarget::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG FrameDropTarget::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

HRESULT FrameDropTarget::DragEnter(IDataObject* data, DWORD, POINTL where, DWORD* effect) {
    return answerWith(effect, [&](DWORD allowed) {
        return frame_ != nullptr ? frame_->deliverDragEnter(offered(data, allowed), framePoint(where))
                                 : DragEffect::kNone;
    });
}

HRESULT FrameDropTarget::DragOver(DWORD, POINTL where, DWORD* effect) {
    return answerWith(effect, [&](DWORD) {
        return frame_ != nullptr ? frame_->deliverDragOver(framePoint(where)) : DragEffect::kNone;
    });
}

HRESULT FrameDropTarget::DragLeave() {
    try {
        if (frame_ != nullptr) frame_->deliverDragLeave();
        return S_OK;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

// The drop may close the editor, whose window then releases this target: a reference of our own
// keeps it until the answer is given.
HRESULT FrameDropTarget::Drop(IDataObject* data, DWORD, POINTL where, DWORD* effect) {
    AddRef();
    const HRESULT result = answerWith(effect, [&](DWORD allowed) {
        return frame_ != nullptr ? frame_->deliverDrop(offered(data, allowed), framePoint(where))
                                 : DragEffect::kNone;
    });
    Release();
    return result;
}

CPoint FrameDropTarget::framePoint(POINTL screen) const {
    POINT point{screen.x, screen.y};
    ScreenToClient(window_, &point);
    return CPoint{point.x, point.y};
}

}  // namespace murik::kit
