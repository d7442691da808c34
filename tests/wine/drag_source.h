#pragma once
// A drag source as Explorer is one: files and folders offered as CF_HDROP with wide paths, from
// a window of the test's own whose button-down handler starts the OLE drag (DoDragDrop reads the
// button from its own thread's key state, so the window is pressed with real input).

#include <ole2.h>
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace murik::winehost {

// COM objects of the test's own live as long as the test holds them; the count only shows what
// OLE still holds.
class HeldObject {
public:
    LONG references() const { return references_; }

protected:
    ULONG addRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG release() { return static_cast<ULONG>(InterlockedDecrement(&references_)); }

private:
    LONG references_ = 1;
};

// CF_HDROP holding the paths (UTF-8 here, UTF-16 in the data), handed out as copies.
class DroppedFiles final : public IDataObject, public HeldObject {
public:
    explicit DroppedFiles(const std::vector<std::string>& paths);
    ~DroppedFiles();
    DroppedFiles(const DroppedFiles&) = delete;
    DroppedFiles& operator=(const DroppedFiles&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return release(); }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* format) override;
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override;
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override;
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override;
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    FORMATETC format_;
    HGLOBAL memory_;
};

// Goes on while the left button is held, remembering the last effect it was told and where the
// pointer was then.
class DragFeedback final : public IDropSource, public HeldObject {
public:
    struct Told {
        DWORD effect = DROPEFFECT_NONE;
        POINT at{-1, -1};
    };

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return release(); }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

    Told last() const;

private:
    mutable std::mutex lock_;
    Told last_;
};

// A small top-level window at `area`, made on the thread whose message loop will run the drag.
class DragSourceWindow {
public:
    explicit DragSourceWindow(const RECT& area);
    ~DragSourceWindow();
    DragSourceWindow(const DragSourceWindow&) = delete;
    DragSourceWindow& operator=(const DragSourceWindow&) = delete;

    POINT centre() const { return centre_; }
    // From any thread: the next press drags data, allowing a copy only, with feedback told.
    void arm(IDataObject& data, IDropSource& feedback);
    bool dragging() const { return dragging_; }
    bool finished() const { return finished_; }
    DWORD effect() const { return effect_; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void drag();

    HWND window_ = nullptr;
    POINT centre_{};
    std::atomic<IDataObject*> data_ = nullptr;
    std::atomic<IDropSource*> feedback_ = nullptr;
    std::atomic<bool> dragging_ = false;
    std::atomic<bool> finished_ = false;
    std::atomic<DWORD> effect_ = DROPEFFECT_NONE;
};

// The real pointer moved to a pixel by an absolute SendInput, which Wine maps exactly (relative
// moves accelerate); returns once the cursor is there.
void movePointerTo(POINT screen);

std::string effectName(DWORD effect);

}  // namespace murik::winehost
