#pragma once
// The Windows drag doubles: the data a drag offers (as Explorer offers files and folders, or in
// any other format), the source that hears the drag's feedback, and a window of the test's own
// that starts a real OLE drag when it is pressed.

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

// Data in one format, handed out as copies of one global memory block, which it owns.
class DragData final : public IDataObject, public HeldObject {
public:
    DragData(CLIPFORMAT format, HGLOBAL memory);
    ~DragData();
    DragData(const DragData&) = delete;
    DragData& operator=(const DragData&) = delete;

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

// CF_HDROP as Explorer offers it: a DROPFILES header, each path with its terminator, one more.
HGLOBAL hdropOf(const std::vector<std::wstring>& paths);
// The same with paths in the ANSI code page, as older programs offer it.
HGLOBAL ansiHdropOf(const std::vector<std::string>& paths);
// CF_UNICODETEXT holding text.
HGLOBAL unicodeTextOf(const std::wstring& text);

// Goes on while the left button is held, and remembers each effect it is told with the pointer's
// position at that moment.
class DragSource final : public IDropSource, public HeldObject {
public:
    struct Feedback {
        DWORD effect = DROPEFFECT_NONE;
        POINT at{-1, -1};
        int count = 0;  // how often it was told
    };

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return addRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return release(); }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override;
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD effect) override;

    bool asked() const { return asked_; }  // whether the drag asked it to go on yet
    Feedback last() const;

private:
    std::atomic<bool> asked_ = false;
    mutable std::mutex lock_;
    Feedback last_;
};

// A small top-level window at `area`, made on the thread whose message loop will run the drag;
// its button-down handler starts the OLE drag, where DoDragDrop finds the button held in its own
// thread's key state, so the window is pressed with real input.
class DragSourceWindow {
public:
    explicit DragSourceWindow(const RECT& area);
    ~DragSourceWindow();
    DragSourceWindow(const DragSourceWindow&) = delete;
    DragSourceWindow& operator=(const DragSourceWindow&) = delete;

    POINT centre() const { return centre_; }
    // From any thread: the next press drags data, allowing those effects, with source told.
    void arm(IDataObject& data, IDropSource& source, DWORD allowed = DROPEFFECT_COPY);
    bool dragging() const { return dragging_; }
    bool finished() const { return finished_; }
    HRESULT result() const { return result_; }  // what DoDragDrop answered
    DWORD effect() const { return effect_; }
    // From the hand's thread: the window's own thread moves the real pointer there, and this
    // returns once the cursor is there. Wine's X driver drops the X server's late reports of
    // earlier positions only in the thread that made the move; the window's thread, which reads
    // them, would otherwise put the pointer back for a moment where it was sent before.
    void movePointerTo(POINT screen) const;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void drag();

    HWND window_ = nullptr;
    POINT centre_{};
    std::atomic<IDataObject*> data_ = nullptr;
    std::atomic<IDropSource*> source_ = nullptr;
    std::atomic<DWORD> allowed_ = DROPEFFECT_NONE;
    std::atomic<bool> dragging_ = false;
    std::atomic<bool> finished_ = false;
    std::atomic<HRESULT> result_ = E_FAIL;
    std::atomic<DWORD> effect_ = DROPEFFECT_NONE;
};

std::string effectName(DWORD effect);

}  // namespace murik::winehost
