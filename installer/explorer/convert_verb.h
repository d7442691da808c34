#pragma once

#include <windows.h>
#include <oleidl.h>

namespace murik::explorer {

// The verb "Convert with Murik RE Converter" as Explorer invokes a DropTarget verb: the selection
// is dropped on it at once (DragEnter, then Drop with the same data object), whatever its size.
class ConvertVerb final : public IDropTarget {
public:
    explicit ConvertVerb(HMODULE module);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at, DWORD* effect) override;

private:
    ~ConvertVerb();

    LONG references_ = 1;
    HMODULE module_;
};

// The objects alive in this module, for DllCanUnloadNow.
LONG liveObjects();

}  // namespace murik::explorer
