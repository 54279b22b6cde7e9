// A window's client DC for the length of one drawing call.
#pragma once

#include <windows.h>

namespace display::win32 {

class ClientDc {
public:
    // No window is no DC: GetDC(nullptr) would draw on the whole screen.
    explicit ClientDc(HWND window) : window_(window), dc_(window ? GetDC(window) : nullptr) {}
    ~ClientDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    ClientDc(const ClientDc&) = delete;
    ClientDc& operator=(const ClientDc&) = delete;
    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

}  // namespace display::win32
