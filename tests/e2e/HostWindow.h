// A plain white window of another client, standing in for the window that a
// screen-saver daemon hands to the saver to draw in.
#pragma once

#include "support/ScreenProbe.h"

class HostWindow {
public:
    HostWindow(ScreenProbe& probe, display::Rect bounds);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    Window id() const { return window_; }
    // Ends the window now, as a daemon does to end the saver in it.
    void destroy();

private:
    ScreenProbe& probe_;
    Window window_;
};
