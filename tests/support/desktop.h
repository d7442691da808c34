#pragma once
// What a test needs to act as the person at the screen: find windows as they appear, press and
// release the real mouse button, type into dialogs, and look at what a window shows.

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace murik::winehost {

// Thrown when something the person waits for never comes; the text names it.
struct NeverHappened : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Polls until found returns non-null; throws NeverHappened naming what after the patience.
HWND waitForWindow(const std::string& what, const std::function<HWND()>& found,
                   std::chrono::milliseconds patience);
void waitUntil(const std::string& what, const std::function<bool()>& done, std::chrono::milliseconds patience);
// The last of those waits, with how long it has lasted or since when it is over.
std::string lastWait();

std::string classOf(HWND window);
std::string textOf(HWND window);
HWND visibleChildOfClass(HWND parent, const char* className);
// A visible top-level dialog (#32770) of this process holding a visible child of that class.
HWND dialogWith(const char* childClass);
// Waits until the window is hidden, then until it is destroyed: a hidden window is still being
// withdrawn, and the modal call that showed it returns once it is destroyed. what names it.
void waitGone(HWND window, const std::string& what, std::chrono::milliseconds patience);
// A folder tree's selected item and its parents' labels, innermost first.
std::vector<std::string> selectedLabels(HWND tree);
// Texts are UTF-8 here; the wide functions take and give UTF-16.
std::wstring wideOf(const std::string& text);
std::string utf8Of(const wchar_t* text);

// Types a UTF-8 text into a control, replacing what it held, as a person would.
void typeInto(HWND control, const std::string& text);
// Labels, innermost first, as one text.
std::string joined(const std::vector<std::string>& labels);
// Whether labels, innermost first, name the folders of path below its drive, in any case (the
// browser labels the drive its own way).
bool labelsName(const std::vector<std::string>& labels, const std::string& path);
// As a person does in a folder browser: opens the selected folder and, once the tree shows a
// child of that label, selects it; returns when the selection is that child.
void openChild(HWND tree, const std::string& label, std::chrono::milliseconds patience);
// Asks the browser for the drive of path (a drive root has nothing to miss), then opens folder
// after folder down to path.
void chooseFolder(HWND browser, HWND tree, const std::string& path, std::chrono::milliseconds patience);
// A message box's text: its static control with id 0xFFFF.
std::string messageBoxText(HWND box);
// Every top-level window of this process with its class, title, visibility and texts, read
// without a message to any window, so that a hanging window cannot hold it up.
std::string describeWindows();
// Once patience has passed, says where the run stands (the last wait, the windows, the screen
// saved to screenPath), lets the mouse button go and ends the process with status 3; nothing of
// that waits on a window, so a user-interface thread that hangs cannot hold it up.
void startWatchdog(std::chrono::seconds patience, const std::string& screenPath);

// Real input: the cursor is moved, then the left button goes down or up in the input queue, so
// the asynchronous key state follows it as for a person's hand.
void moveCursorTo(POINT screen);
// Moves the cursor there and waits until it is; what names the place.
void moveCursorOnto(POINT screen, const std::string& what);
void pressLeftButton();
void releaseLeftButton();
bool leftButtonIsDown();

// Live GDI objects of this process. Wine answers GetGuiResources with 0; there the handles are
// counted by index instead.
int liveGdiObjects();

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, top row first

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// What the window shows, copied from its device context.
Screenshot screenshot(HWND window);
// Writes a PNG; returns false when it cannot.
bool savePng(const Screenshot& image, const std::string& path);

// The white-ish pixels (text ink on a dark bar) of an area, cropped to their bounding box.
struct InkMask {
    int left = -1;  // where the box lies in the image it came from
    int top = -1;
    int width = 0;
    int height = 0;
    std::vector<bool> ink;  // width * height, top row first

    int pixels() const;
};
InkMask inkIn(const Screenshot& image, const RECT& area);
// One line of UTF-8 text in white as GDI draws it in the given face and character height.
InkMask renderedInk(const std::string& text, const char* face, int characterHeight);
// Pixels that differ once both boxes are laid over each other at their top left corners; a
// box of another size counts every pixel outside the overlap.
int differingPixels(const InkMask& a, const InkMask& b);

}  // namespace murik::winehost
