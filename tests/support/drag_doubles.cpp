/*
 * Builds global memory blocks holding dropped paths or text, serves them through a COM data
 * object, and runs a real OLE drag from a popup window. A test arms the window with a data object
 * and a drop source, then presses it. The window procedure enters DoDragDrop on the window's
 * thread, and OLE calls back into both objects until the drag ends. Meanwhile another thread can
 * post pointer moves to the window and read the outcome through atomics and a mutex-guarded
 * feedback record.
 */
#include "drag_doubles.h"

#include <shlobj.h>

#include <chrono>
#include <cstring>

#include "desktop.h"

namespace murik::winehost {
namespace {

using namespace std::chrono_literals;

// The block is movable, so the handle is not an address and has to be locked for the copy. The
// caller owns the result.
HGLOBAL globalCopyOf(const std::vector<char>& bytes) {
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    std::memcpy(GlobalLock(memory), bytes.data(), bytes.size());
    GlobalUnlock(memory);
    return memory;
}

// A DROPFILES header, then each path with its terminator, then one more.
template <typename Character>
HGLOBAL dropFilesOf(const std::vector<std::basic_string<Character>>& paths, BOOL wide) {
    // Zero-filled, so the header fields not set below stay 0.
    std::vector<char> bytes(sizeof(DROPFILES));
    for (const auto& path : paths) {
        // Counted in bytes, terminator included: the wide path C:\a takes (4 + 1) * 2 = 10, so the
        // block is 20 + 10 + 2 = 32 bytes; in ANSI it is 20 + 5 + 1 = 26.
        const auto* first = reinterpret_cast<const char*>(path.c_str());
        bytes.insert(bytes.end(), first, first + (path.size() + 1) * sizeof(Character));
    }
    bytes.insert(bytes.end(), sizeof(Character), '\0');
    // Taken only after the last insert, since growing the vector can move its bytes and leave an
    // earlier pointer dangling.
    auto* header = reinterpret_cast<DROPFILES*>(bytes.data());
    header->pFiles = sizeof(DROPFILES);
    header->fWide = wide;
    return globalCopyOf(bytes);
}

// The caller's static_cast fixes which interface pointer is handed out, and IUnknown gets that
// same pointer. Success adds a reference the receiver must release; a refusal sets the output to
// null.
template <typename Interface>
HRESULT offer(Interface* self, REFIID id, REFIID own, void** object) {
    if (id != IID_IUnknown && id != own) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = self;
    self->AddRef();
    return S_OK;
}

constexpr const char* kWindowClass = "MurikDragSource";
// Asks the drag source's thread to move the pointer to (wParam, lParam).
constexpr UINT kMovePointer = WM_APP + 1;

// The real pointer moved to a pixel by an absolute SendInput, which Wine maps exactly (relative
// moves accelerate). In a window procedure, so a refusal throws nothing: the hand waiting for the
// cursor says where it did not arrive.
void sendPointerTo(POINT screen) {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Aims at the pixel's middle on the 65536-step absolute scale, so rounding down cannot slip to
    // the neighbour. On a 1024-wide screen x = 512 gives 1025 * 32768 / 1024 = 32800, which maps
    // back to 512.5 and so to pixel 512.
    input.mi.dx = static_cast<LONG>((2LL * screen.x + 1) * 32768 / width);
    input.mi.dy = static_cast<LONG>((2LL * screen.y + 1) * 32768 / height);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

}  // namespace

HGLOBAL hdropOf(const std::vector<std::wstring>& paths) { return dropFilesOf(paths, TRUE); }

HGLOBAL ansiHdropOf(const std::vector<std::string>& paths) { return dropFilesOf(paths, FALSE); }

HGLOBAL unicodeTextOf(const std::wstring& text) {
    const auto* first = reinterpret_cast<const char*>(text.c_str());
    return globalCopyOf(std::vector<char>(first, first + (text.size() + 1) * sizeof(wchar_t)));
}

DragData::DragData(CLIPFORMAT format, HGLOBAL memory)
    : format_{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}, memory_(memory) {}

DragData::~DragData() { GlobalFree(memory_); }

HRESULT DragData::QueryInterface(REFIID id, void** object) {
    return offer(static_cast<IDataObject*>(this), id, IID_IDataObject, object);
}

// With pUnkForRelease null the receiver frees the copy itself, so memory_ can serve further
// requests and outlive none of the copies' owners' needs.
HRESULT DragData::GetData(FORMATETC* format, STGMEDIUM* medium) {
    const HRESULT held = QueryGetData(format);
    if (held != S_OK) return held;
    const SIZE_T size = GlobalSize(memory_);
    const HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(copy), GlobalLock(memory_), size);
    GlobalUnlock(memory_);
    GlobalUnlock(copy);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = copy;
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT DragData::QueryGetData(FORMATETC* format) {
    if (format->cfFormat != format_.cfFormat) return DV_E_FORMATETC;
    // A bit test, because a caller may accept several media at once; global memory only has to be
    // among them.
    return (format->tymed & TYMED_HGLOBAL) != 0 ? S_OK : DV_E_TYMED;
}

HRESULT DragData::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    out->ptd = nullptr;
    return E_NOTIMPL;
}

HRESULT DragData::EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) {
    if (direction != DATADIR_GET) return E_NOTIMPL;
    return SHCreateStdEnumFmtEtc(1, &format_, formats);
}

HRESULT DragData::DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) { return OLE_E_ADVISENOTSUPPORTED; }

HRESULT DragSource::QueryInterface(REFIID id, void** object) {
    return offer(static_cast<IDropSource*>(this), id, IID_IDropSource, object);
}

// Escape wins over the button. Otherwise the drag lasts while MK_LBUTTON is set, and its release
// means drop, whatever other keys are down.
HRESULT DragSource::QueryContinueDrag(BOOL escape, DWORD keys) {
    asked_ = true;
    if (escape) return DRAGDROP_S_CANCEL;
    return (keys & MK_LBUTTON) != 0 ? S_OK : DRAGDROP_S_DROP;
}

HRESULT DragSource::GiveFeedback(DWORD effect) {
    POINT at{};
    GetCursorPos(&at);
    // Effect, position and count change under one lock, so last() on another thread cannot mix two
    // calls.
    const std::lock_guard hold(lock_);
    last_ = {effect, at, last_.count + 1};
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

DragSource::Feedback DragSource::last() const {
    const std::lock_guard hold(lock_);
    return last_;
}

// Passes this as the creation parameter for the procedure to store. If the class is already
// registered, the second registration fails and the window uses the existing class.
DragSourceWindow::DragSourceWindow(const RECT& area)
    : centre_{(area.left + area.right) / 2, (area.top + area.bottom) / 2} {
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &DragSourceWindow::procedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExA(&windowClass);
    window_ = CreateWindowExA(0, kWindowClass, "drag source", WS_POPUP | WS_VISIBLE, area.left, area.top,
                              area.right - area.left, area.bottom - area.top, nullptr, nullptr,
                              GetModuleHandleA(nullptr), this);
}

// DestroyWindow works only on the thread that created the window, so destruction belongs there
// too.
DragSourceWindow::~DragSourceWindow() { DestroyWindow(window_); }

// Keeps bare pointers without adding references: both objects must live until the drag has
// finished.
void DragSourceWindow::arm(IDataObject& data, IDropSource& source, DWORD allowed) {
    finished_ = false;
    dragging_ = false;
    result_ = E_FAIL;
    effect_ = 0xFFFFFFFF;  // no effect at all, until the drag tells one
    allowed_ = allowed;
    source_ = &source;
    // Stored last, because a non-null data_ is what lets a press start the drag; by then the other
    // fields are set.
    data_ = &data;
}

LRESULT CALLBACK DragSourceWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    // Null for messages that arrive before WM_NCCREATE, hence the check below.
    auto* const self = reinterpret_cast<DragSourceWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    // DoDragDrop runs its own message loop, so dragging_ keeps another press from starting a
    // nested drag. It stays true afterwards, until arm() resets it.
    if (self != nullptr && message == WM_LBUTTONDOWN && self->data_ != nullptr && !self->dragging_) {
        self->drag();
        return 0;
    }
    if (message == kMovePointer) {
        sendPointerTo({static_cast<LONG>(wParam), static_cast<LONG>(lParam)});
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void DragSourceWindow::drag() {
    dragging_ = true;
    DWORD effect = DROPEFFECT_NONE;
    result_ = DoDragDrop(data_, source_, allowed_, &effect);
    effect_ = effect;
    data_ = nullptr;
    // Set last: whoever sees finished() true can read the result and effect, and a new arm() after
    // that is not wiped by the clearing of data_.
    finished_ = true;
}

void DragSourceWindow::movePointerTo(POINT screen) const {
    // Posting returns before the move is made, hence the wait below.
    if (!PostMessageA(window_, kMovePointer, static_cast<WPARAM>(screen.x), static_cast<LPARAM>(screen.y)))
        throw NeverHappened("the drag source's window took no pointer move");
    waitUntil("the pointer reaching " + std::to_string(screen.x) + "," + std::to_string(screen.y), [screen] {
        POINT at{};
        GetCursorPos(&at);
        return at.x == screen.x && at.y == screen.y;
    }, 20s);
}

std::string effectName(DWORD effect) {
    switch (effect) {
    case DROPEFFECT_NONE:
        return "NONE";
    case DROPEFFECT_COPY:
        return "COPY";
    case DROPEFFECT_MOVE:
        return "MOVE";
    case DROPEFFECT_LINK:
        return "LINK";
    default:
        // Combined or unknown values appear as numbers: copy with move gives "effect 3", and the
        // value arm() sets gives "effect 4294967295".
        return "effect " + std::to_string(effect);
    }
}

}  // namespace murik::winehost
