#pragma once
// The frame window's OLE drop target: it reads the dragged files, asks the frame (which asks the
// view under the pointer) and tells the drag source DROPEFFECT_COPY or DROPEFFECT_NONE, never
// DROPEFFECT_MOVE, which would tell the source to delete its files.

#include <ole2.h>

#include "kit/crect.h"

namespace murik::kit {

class CFrame;

class FrameDropTarget final : public IDropTarget {
public:
    // Holds one reference for the caller; window is the frame's, to place the pointer in it.
    FrameDropTarget(CFrame& frame, HWND window) : frame_(&frame), window_(window) {}
    FrameDropTarget(const FrameDropTarget&) = delete;
    FrameDropTarget& operator=(const FrameDropTarget&) = delete;

    // The frame is going: from here on every drag is refused. OLE may hold the target longer.
    void detach() { frame_ = nullptr; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // effect holds what the source allows on the way in and the answer on the way out.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL where, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL where, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL where, DWORD* effect) override;

private:
    ~FrameDropTarget() = default;  // Release deletes it

    CPoint framePoint(POINTL screen) const;

    CFrame* frame_;
    HWND window_;
    LONG references_ = 1;
};

}  // namespace murik::kit
