#pragma once
// What the plug-in base asks of an editor. The GUI kit implements it; the base owns the editor
// it is given and forwards the host's editor requests to it.

#include "vst/aeffect.h"

// A key as the host reports it with effEditKeyDown and effEditKeyUp.
struct VstKeyCode {
    VstInt32 character;      // ASCII character, 0 when the key has none
    unsigned char virt;      // the host's virtual key number, 0 for a plain character
    unsigned char modifier;  // the host's modifier bits
};

class AEffEditor {
public:
    virtual ~AEffEditor() = default;

    // Points *rect at the editor's area, which stays valid while the editor lives.
    virtual bool getRect(ERect** rect) = 0;
    // parentWindow is the host's native window, HWND on Windows.
    virtual bool open(void* parentWindow) = 0;
    virtual void close() = 0;
    virtual void idle() = 0;
    // True when the editor used the key, so the host does not act on it too.
    virtual bool onKeyDown(VstKeyCode& keyCode) = 0;
    virtual bool onKeyUp(VstKeyCode& keyCode) = 0;
    // distance in wheel steps, positive away from the user.
    virtual bool onWheel(float distance) = 0;
    virtual bool setKnobMode(VstInt32 mode) = 0;
};
