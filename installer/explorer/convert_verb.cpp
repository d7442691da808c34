/*
 * Turns a drop from Explorer into one start of the converter. Drop has droppedPaths read the paths
 * out of the data object and passes them on in a single convertItems call; the enter and over
 * steps only answer with the copy effect and keep nothing for Drop. Each object counts itself in
 * live from constructor to destructor, and liveObjects reads that count.
 */
#include "installer/explorer/convert_verb.h"

#include <shellapi.h>

#include <string>
#include <vector>

#include "installer/explorer/start_program.h"

namespace murik::explorer {
namespace {

LONG live = 0;

// The items of a shell data object, as the paths of its CF_HDROP (UTF-16 from the shell).
std::vector<std::wstring> droppedPaths(IDataObject* data) {
    std::vector<std::wstring> paths;
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    // Null data, or data that offers no CF_HDROP, gives an empty list; there is no medium to
    // release yet.
    if (data == nullptr || FAILED(data->GetData(&format, &medium))) return paths;
    const auto drop = static_cast<HDROP>(GlobalLock(medium.hGlobal));
    if (drop != nullptr) {
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // The first call returns the length without the terminating null, so 8 characters get
            // a buffer of 9; the second copies them and returns 8, which trims the null off again.
            std::wstring path(DragQueryFileW(drop, i, nullptr, 0) + 1, L'\0');
            path.resize(DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size())));
            paths.push_back(path);
        }
        GlobalUnlock(medium.hGlobal);
    }
    ReleaseStgMedium(&medium);
    return paths;
}

}  // namespace

LONG liveObjects() { return live; }

ConvertVerb::ConvertVerb(HMODULE module) : module_(module) { InterlockedIncrement(&live); }

ConvertVerb::~ConvertVerb() { InterlockedDecrement(&live); }

HRESULT ConvertVerb::QueryInterface(REFIID id, void** object) {
    if (object == nullptr) return E_POINTER;
    if (id == IID_IUnknown || id == IID_IDropTarget) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ConvertVerb::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG ConvertVerb::Release() {
    // Kept in a local because references_ is gone once the object has deleted itself.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

// COPY, never MOVE: MOVE would tell Explorer to delete the patches.
HRESULT ConvertVerb::DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) {
    if (effect != nullptr) *effect = DROPEFFECT_COPY;
    return S_OK;
}

HRESULT ConvertVerb::DragOver(DWORD, POINTL, DWORD* effect) {
    if (effect != nullptr) *effect = DROPEFFECT_COPY;
    return S_OK;
}

HRESULT ConvertVerb::DragLeave() { return S_OK; }

HRESULT ConvertVerb::Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) {
    const std::vector<std::wstring> items = droppedPaths(data);
    if (effect != nullptr) *effect = items.empty() ? DROPEFFECT_NONE : DROPEFFECT_COPY;
    // An empty list starts nothing; the foreground window only serves as owner of an error box.
    if (!items.empty()) convertItems(module_, items, GetForegroundWindow());
    return S_OK;
}

}  // namespace murik::explorer
