#pragma once
// OLE on the calling thread for as long as this object lives (for the window's drop target);
// nothing where the window system has no OLE.

namespace murik::kit {

class OleSession {
public:
    OleSession();
    ~OleSession();
    OleSession(const OleSession&) = delete;
    OleSession& operator=(const OleSession&) = delete;

private:
    [[maybe_unused]] bool initialised_ = false;  // only where OLE exists
};

}  // namespace murik::kit
