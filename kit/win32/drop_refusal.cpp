/*
 * A COM drop target that answers drags with no effect while still reporting success, so the source
 * sees a refusal rather than an error. It lives by its reference count, which starts at one for
 * the creator, and it deletes itself when the last reference is released.
 */
#include "kit/win32/drop_refusal.h"

namespace murik::kit {
namespace {

class DropRefusal final : public IDropTarget {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IDropTarget) {
            *object = static_cast<IDropTarget*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The new count is kept in a local because the member is gone once delete has run.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override { return refuse(effect); }
    HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* effect) override { return refuse(effect); }
    HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD* effect) override { return refuse(effect); }

private:
    static HRESULT refuse(DWORD* effect) {
        *effect = DROPEFFECT_NONE;
        return S_OK;
    }

    LONG references_ = 1;
};

}  // namespace

IDropTarget* createDropRefusal() { return new DropRefusal; }

}  // namespace murik::kit
