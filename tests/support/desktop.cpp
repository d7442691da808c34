/*
 * Lets a test work the windows of its own process as a user would and read back what they show.
 * Waits poll a condition and throw NeverHappened when their patience runs out; each notes itself
 * in one locked record, which the watchdog's thread prints if the whole run takes too long.
 * Choosing a folder builds on those waits, going down the browser's tree one selected item at a
 * time. Pixels, copied from a window or drawn here as text, pass through a scratch bitmap into a
 * Screenshot, which is saved as a PNG or cut down to an ink mask for comparison.
 */
#include "desktop.h"

#include <commctrl.h>
#include <shlobj.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

namespace murik::winehost {
namespace {

using namespace std::chrono_literals;

constexpr auto kPollInterval = 20ms;

using Clock = std::chrono::steady_clock;

// What the last wait waited for, since when, and when it ended (while it lasts, never).
struct WaitRecord {
    std::string what;
    Clock::time_point began;
    // A wait that runs out of patience throws without setting this, so it goes on counting as
    // running until the next wait begins.
    Clock::time_point ended = Clock::time_point::max();
};
// The waiting thread writes the record while the watchdog's thread may be reading it, so both go
// through this lock.
std::mutex waitRecordLock;
WaitRecord waitRecord;

void noteWaitBegins(const std::string& what) {
    const std::lock_guard<std::mutex> hold(waitRecordLock);
    // Replacing the whole record also puts ended back to its maximum, which is how lastWait()
    // knows that the wait is still running.
    waitRecord = {what, Clock::now()};
}

void noteWaitEnds() {
    const std::lock_guard<std::mutex> hold(waitRecordLock);
    waitRecord.ended = Clock::now();
}

std::string secondsSince(Clock::time_point moment) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", std::chrono::duration<double>(Clock::now() - moment).count());
    return text;
}

// The text a window holds, read from the system's copy: no message goes to the window.
std::string storedTextOf(HWND window) {
    wchar_t text[1024] = {};
    // GetWindowText would send WM_GETTEXT to a window of this process and hang along with a stuck
    // window thread; this call does not, so the watchdog can use it.
    InternalGetWindowText(window, text, 1024);
    return utf8Of(text);
}

void sendButton(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (SendInput(1, &input, sizeof input) != 1) throw NeverHappened("SendInput refused the mouse button");
}

// Splits at backslashes and drops empty parts, so "C:\one\\two\" gives "C:", "one", "two". The
// drive comes first and has lost its backslash.
std::vector<std::string> pathParts(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string labelOf(HWND tree, HTREEITEM item) {
    char text[MAX_PATH] = {};
    TVITEMA query{};
    query.mask = TVIF_TEXT;
    query.hItem = item;
    query.pszText = text;
    query.cchTextMax = sizeof text;
    return SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query)) ? text : "";
}

HTREEITEM selectedItem(HWND tree) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

// Looks through the direct children only and ignores case. Null means that no child has the label,
// which is also the answer while the parent has not been filled in yet.
HTREEITEM childLabelled(HWND tree, HTREEITEM parent, const std::string& label) {
    auto child = reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent)));
    while (child != nullptr && lstrcmpiA(labelOf(tree, child).c_str(), label.c_str()) != 0)
        child = reinterpret_cast<HTREEITEM>(
            SendMessageA(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)));
    return child;
}

// A top-down 32-bit DIB section selected into a memory DC, for GDI to draw or copy into.
class ScratchBitmap {
public:
    ScratchBitmap(int width, int height) : width_(width), height_(height), dc_(CreateCompatibleDC(nullptr)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // top row first
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dib_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
        previous_ = SelectObject(dc_, dib_);
    }
    ~ScratchBitmap() {
        // A bitmap cannot be deleted while it is selected into a DC, so the DC gets its first
        // bitmap back before the DIB and then the DC itself go.
        SelectObject(dc_, previous_);
        DeleteObject(dib_);
        DeleteDC(dc_);
    }
    ScratchBitmap(const ScratchBitmap&) = delete;
    ScratchBitmap& operator=(const ScratchBitmap&) = delete;

    HDC dc() const { return dc_; }
    // What GDI drew, its unused top byte cleared.
    std::vector<std::uint32_t> pixels() const {
        // GDI may hold drawing calls back in a batch; they have to be carried out before the bits
        // are read directly from memory.
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits_);
        std::vector<std::uint32_t> copied(first, first + static_cast<std::size_t>(width_) * height_);
        for (std::uint32_t& p : copied) p &= 0x00FFFFFFu;
        return copied;
    }

private:
    int width_;
    int height_;
    HDC dc_;
    void* bits_ = nullptr;
    HBITMAP dib_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

bool ofThisProcess(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process == GetCurrentProcessId();
}

}  // namespace

std::wstring wideOf(const std::string& text) {
    // The first call measures and the second writes. The size is passed explicitly, so no
    // terminator is counted, and empty text gives length 0 and an empty string.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string utf8Of(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // With -1 as its size the text is measured with its terminator: "ab" gives 3, and pop_back
    // leaves 2. A failed conversion gives 0, and the minimum of 1 keeps pop_back valid then.
    std::string utf8(static_cast<std::size_t>(std::max(length, 1)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), length, nullptr, nullptr);
    utf8.pop_back();  // the terminator
    return utf8;
}

HWND waitForWindow(const std::string& what, const std::function<HWND()>& found, std::chrono::milliseconds patience) {
    noteWaitBegins(what);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (HWND window = found()) {
            noteWaitEnds();
            return window;
        }
        // The deadline is looked at only after a try has failed, so a patience of zero still gives
        // one try, and a window that turns up during the last sleep is still found.
        if (std::chrono::steady_clock::now() >= deadline)
            throw NeverHappened(what + " never appeared within " + std::to_string(patience.count()) + " ms");
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Polls in the same way as waitForWindow. The loop handles no window messages, so what it waits
// for has to come from another thread or from done itself.
void waitUntil(const std::string& what, const std::function<bool()>& done, std::chrono::milliseconds patience) {
    noteWaitBegins(what);
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (done()) {
            noteWaitEnds();
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            throw NeverHappened(what + " did not happen within " + std::to_string(patience.count()) + " ms");
        std::this_thread::sleep_for(kPollInterval);
    }
}

// Can be called from any thread. It tells three cases apart: no wait has begun, one is still
// running (or ran out of patience), or the last one ended and nothing has been waited for since.
std::string lastWait() {
    const std::lock_guard<std::mutex> hold(waitRecordLock);
    if (waitRecord.what.empty()) return "no wait yet";
    if (waitRecord.ended == Clock::time_point::max())
        return "waiting for " + waitRecord.what + " for " + secondsSince(waitRecord.began);
    return waitRecord.what + ": done " + secondsSince(waitRecord.ended) + " ago, nothing waited for since";
}

std::string classOf(HWND window) {
    char name[128] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// Unlike storedTextOf, this asks the window itself, so it returns only once the window's thread
// answers. Text beyond 1023 characters is cut off.
std::string textOf(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

void typeInto(HWND control, const std::string& text) {
    // SendMessage returns only after the control has handled the text, so the temporary wide
    // string lives long enough. The new text replaces the old one.
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wideOf(text).c_str()));
}

HWND visibleChildOfClass(HWND parent, const char* className) {
    // The callback must be a plain function and so cannot capture anything; what it looks for and
    // what it finds travel through its LPARAM.
    struct Search {
        const char* className;
        HWND found;
    } search{className, nullptr};
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            // EnumChildWindows goes through nested children too, so the control may sit at any
            // depth. TRUE goes on to the next window, FALSE ends the search at the first match.
            if (classOf(child) != s->className || !IsWindowVisible(child)) return TRUE;
            s->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Tells one dialog from another by a control inside it: the match is a visible top-level dialog of
// this process that has a visible child of childClass. Null when there is none at the moment,
// which suits polling with waitForWindow.
HWND dialogWith(const char* childClass) {
    struct Search {
        const char* childClass;
        HWND found;
    } search{childClass, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (!ofThisProcess(window) || classOf(window) != "#32770" || !IsWindowVisible(window)) return TRUE;
            if (visibleChildOfClass(window, s->childClass) == nullptr) return TRUE;
            s->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string messageBoxText(HWND box) {
    char text[2048] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    return text;
}

// Lists the top-level windows of this process, hidden ones too, but of their children only the
// visible ones that hold text. The texts come from storedTextOf, so a window that no longer
// answers cannot block the report.
std::string describeWindows() {
    std::string out;
    EnumWindows(
        [](HWND window, LPARAM data) -> BOOL {
            if (!ofThisProcess(window)) return TRUE;
            auto* text = reinterpret_cast<std::string*>(data);
            RECT r{};
            GetWindowRect(window, &r);
            *text += "  window class \"" + classOf(window) + "\" title \"" + storedTextOf(window) + "\" " +
                     (IsWindowVisible(window) ? "visible" : "hidden") + " at " + std::to_string(r.left) + "," +
                     std::to_string(r.top) + "-" + std::to_string(r.right) + "," + std::to_string(r.bottom) + "\n";
            EnumChildWindows(
                window,
                [](HWND child, LPARAM more) -> BOOL {
                    const std::string childText = storedTextOf(child);
                    if (!childText.empty() && IsWindowVisible(child))
                        *reinterpret_cast<std::string*>(more) +=
                            "    child \"" + classOf(child) + "\" text \"" + childText + "\"\n";
                    return TRUE;
                },
                data);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&out));
    return out.empty() ? "  (no windows)\n" : out;
}

void startWatchdog(std::chrono::seconds patience, const std::string& screenPath) {
    // The thread is detached and nothing cancels it: patience covers the whole run, and a process
    // that ends earlier takes the thread with it. Both arguments are captured by value because the
    // caller's may be gone by then.
    std::thread([patience, screenPath] {
        std::this_thread::sleep_for(patience);
        INPUT release{};
        release.type = INPUT_MOUSE;
        release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
        std::printf("FAIL: the run did not finish within %lld s; the last wait: %s\n",
                    static_cast<long long>(patience.count()), lastWait().c_str());
        // Flushed before the windows are described and the screen is copied, so the reason for the
        // failure is out even if one of those steps gets stuck.
        std::fflush(stdout);
        std::printf("windows of this process:\n%s", describeWindows().c_str());
        if (savePng(screenshot(GetDesktopWindow()), screenPath)) std::printf("the screen saved to %s\n", screenPath.c_str());
        std::fflush(stdout);
        // A button still held down would outlast the process on the desktop. SendInput is called
        // directly because sendButton may throw, and an exception leaving this thread would end
        // the process before the exit code is set.
        if (leftButtonIsDown()) SendInput(1, &release, sizeof release);
        // Ends the process at once with code 3, without running destructors or waiting for threads
        // that may be stuck.
        TerminateProcess(GetCurrentProcess(), 3);
    }).detach();
}

void moveCursorTo(POINT screen) {
    if (!SetCursorPos(screen.x, screen.y)) throw NeverHappened("SetCursorPos refused");
}

void moveCursorOnto(POINT screen, const std::string& what) {
    moveCursorTo(screen);
    // Returns only when the system reports exactly this position, so a button pressed next lands
    // there and not where the cursor was before.
    waitUntil("the cursor to reach " + what, [screen] {
        POINT now{};
        GetCursorPos(&now);
        return now.x == screen.x && now.y == screen.y;
    }, std::chrono::seconds(2));
}

void waitGone(HWND window, const std::string& what, std::chrono::milliseconds patience) {
    // Two waits, so that a timeout tells a window that stayed open from one that was hidden but
    // not destroyed. Each has the full patience: with 5 s the call may take nearly 10 s.
    waitUntil(what + " to close", [window] { return !IsWindow(window) || !IsWindowVisible(window); }, patience);
    waitUntil(what + " to be destroyed", [window] { return !IsWindow(window); }, patience);
}

// The button stays down until releaseLeftButton() is called, so a drag is a press, cursor moves
// and a release.
void pressLeftButton() { sendButton(MOUSEEVENTF_LEFTDOWN); }

void releaseLeftButton() { sendButton(MOUSEEVENTF_LEFTUP); }

// The top bit tells whether the button is down now; the others say nothing about that and are
// masked off.
bool leftButtonIsDown() { return (GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0; }

Screenshot screenshot(HWND window) {
    Screenshot image;
    RECT client{};
    if (window == nullptr || !GetClientRect(window, &client)) return image;
    // A client area starts at 0,0, so its right and bottom edges are its width and height.
    image.width = client.right;
    image.height = client.bottom;
    const ScratchBitmap copy(image.width, image.height);
    const HDC screen = GetDC(window);
    BitBlt(copy.dc(), 0, 0, image.width, image.height, screen, 0, 0, SRCCOPY);
    ReleaseDC(window, screen);
    image.pixels = copy.pixels();
    return image;
}

bool savePng(const Screenshot& image, const std::string& path) {
    if (image.width == 0 || image.height == 0) return false;
    png_image png;
    // libpng requires the structure to be zeroed, its opaque pointer above all, before the version
    // and format are filled in.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_BGRA;  // the bytes of 0xAARRGGBB in memory
    std::vector<std::uint32_t> opaque = image.pixels;
    // Screenshot pixels come with a zero top byte, which the PNG would take as alpha and show as
    // fully transparent.
    for (std::uint32_t& p : opaque) p |= 0xFF000000u;
    return png_image_write_to_file(&png, path.c_str(), 0, opaque.data(), 0, nullptr) != 0;
}

int InkMask::pixels() const { return static_cast<int>(std::count(ink.begin(), ink.end(), true)); }

// Finds the bright pixels in area and crops the mask to the box around them, so the same text
// gives the same mask wherever it stands. Only the right and bottom edges are cut to the image;
// left and top must not be negative.
InkMask inkIn(const Screenshot& image, const RECT& area) {
    const auto isInk = [&image](int x, int y) {
        const std::uint32_t p = image.at(x, y);
        // The three channels add up to 765 for white. A grey of 200 gives exactly 600 and is not
        // ink, one of 201 gives 603 and is; pure yellow, at 510, is not.
        return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) > 600;
    };
    const int right = std::min<int>(area.right, image.width);
    const int bottom = std::min<int>(area.bottom, image.height);
    // Each edge starts at the opposite extreme, so the first ink pixel sets all four. Ink from x
    // 10 to 14 gives left 10, last 14 and width 5; last still at -1 means that there was no ink.
    int left = right, top = bottom, last = -1, lowest = -1;
    for (int y = area.top; y < bottom; ++y) {
        for (int x = area.left; x < right; ++x) {
            if (!isInk(x, y)) continue;
            left = std::min(left, x);
            top = std::min(top, y);
            last = std::max(last, x);
            lowest = std::max(lowest, y);
        }
    }
    InkMask mask;
    if (last < 0) return mask;
    mask.left = left;
    mask.top = top;
    mask.width = last - left + 1;
    mask.height = lowest - top + 1;
    for (int y = top; y <= lowest; ++y)
        for (int x = left; x <= last; ++x) mask.ink.push_back(isInk(x, y));
    return mask;
}

InkMask renderedInk(const std::string& text, const char* face, int characterHeight) {
    constexpr int kWidth = 1200;
    constexpr int kHeight = 4 * 16;
    const ScratchBitmap canvas(kWidth, kHeight);
    // A negative height asks for the height of the characters themselves, without the internal
    // leading that a positive one would include.
    const HFONT font = CreateFontA(-characterHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS,
                                   face);
    const HGDIOBJ previousFont = SelectObject(canvas.dc(), font);
    // White text on the black of a new bitmap passes the brightness test in inkIn. The margin
    // around the text does not matter, as the mask is cropped.
    SetTextColor(canvas.dc(), RGB(255, 255, 255));
    SetBkMode(canvas.dc(), TRANSPARENT);
    RECT area{8, 8, kWidth - 8, kHeight - 8};
    const std::wstring wide = wideOf(text);
    DrawTextW(canvas.dc(), wide.c_str(), static_cast<int>(wide.size()), &area, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT);
    Screenshot image;
    image.width = kWidth;
    image.height = kHeight;
    image.pixels = canvas.pixels();
    // The font must be out of the DC before it can be deleted.
    SelectObject(canvas.dc(), previousFont);
    DeleteObject(font);
    return inkIn(image, RECT{0, 0, kWidth, kHeight});
}

// Lays both masks together at their top left corners and counts the places where only one has ink.
// Beyond its edge a mask counts as blank: one full row of 3 against one of 5 differs by 2.
int differingPixels(const InkMask& a, const InkMask& b) {
    int differing = 0;
    const int width = std::max(a.width, b.width);
    const int height = std::max(a.height, b.height);
    const auto at = [](const InkMask& m, int x, int y) {
        return x < m.width && y < m.height && m.ink[static_cast<std::size_t>(y) * m.width + x];
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) differing += at(a, x, y) != at(b, x, y) ? 1 : 0;
    return differing;
}

// The tree's caret item and its parents' labels, innermost first.
std::vector<std::string> selectedLabels(HWND tree) {
    std::vector<std::string> labels;
    auto item = selectedItem(tree);
    // The bound ends the walk even if the parent links never reach a root.
    while (item != nullptr && labels.size() < 64) {
        labels.push_back(labelOf(tree, item));
        item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(item)));
    }
    return labels;
}

std::string joined(const std::vector<std::string>& labels) {
    std::string out;
    for (const std::string& label : labels) out += (out.empty() ? "" : " < ") + label;
    return out;
}

bool labelsName(const std::vector<std::string>& labels, const std::string& path) {
    const std::vector<std::string> parts = pathParts(path);
    if (parts.empty() || labels.size() < parts.size()) return false;
    // Labels run from the innermost outwards, parts from the drive inwards. For "C:\one\two",
    // labels[0] is compared with "two" and labels[1] with "one", ignoring case, and labels[2] has
    // to hold "(C:)" in that very case. Labels beyond these, from levels above the drive, are
    // ignored.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        if (lstrcmpiA(labels[i].c_str(), parts[parts.size() - 1 - i].c_str()) != 0) return false;
    // Wine's label for a drive is its volume's, then "(C:)"
    return labels[parts.size() - 1].find("(" + parts.front() + ")") != std::string::npos;
}

// Goes one level down from whatever is selected now and leaves the child selected, so that the
// next call continues from there.
void openChild(HWND tree, const std::string& label, std::chrono::milliseconds patience) {
    const HTREEITEM parent = selectedItem(tree);
    // expanding fills the folder's items in, on the browser's own thread
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    HTREEITEM child = nullptr;
    try {
        // The condition itself stores the item it finds, so child is set once the wait returns.
        // The polling is needed because the folder's items may arrive after the expand message has
        // returned.
        waitUntil("the tree to show " + label + " in " + labelOf(tree, parent),
                  [&] { return (child = childLabelled(tree, parent, label)) != nullptr; }, patience);
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
        waitUntil("the tree to select " + label, [&] { return selectedItem(tree) == child; }, patience);
    } catch (const NeverHappened& e) {
        // Adds where the selection stood, which shows how far down the path the tree had got.
        throw NeverHappened(std::string(e.what()) + " (selected: " + joined(selectedLabels(tree)) + ")");
    }
}

void chooseFolder(HWND browser, HWND tree, const std::string& path, std::chrono::milliseconds patience) {
    const std::vector<std::string> parts = pathParts(path);
    if (parts.empty()) throw NeverHappened("a folder to choose in " + path);
    const std::string drive = parts.front() + "\\";
    // TRUE says that the selection is given as a path. Only the drive is set this way; the folders
    // below it are opened one by one in the tree.
    SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(drive.c_str()));
    waitUntil("the folder browser to select the drive " + drive, [&] { return labelsName(selectedLabels(tree), drive); },
              patience);
    // Starts at 1 because the drive is already selected; for a bare drive there is nothing left to
    // do. Patience applies to each wait, not to the whole path: two folders make five waits with
    // the drive's.
    for (std::size_t i = 1; i < parts.size(); ++i) openChild(tree, parts[i], patience);
}

int liveGdiObjects() {
    const DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    // Zero is taken as no count given. The handles are then counted by trying each index in the
    // range, as GetObjectType returns 0 for one that is not a live object.
    if (reported != 0) return static_cast<int>(reported);
    int count = 0;
    for (UINT_PTR index = 1; index < 0x4000; ++index)
        count += GetObjectType(reinterpret_cast<HGDIOBJ>(index)) != 0 ? 1 : 0;
    return count;
}

}  // namespace murik::winehost
