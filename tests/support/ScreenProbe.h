// A second, plain Xlib connection that the tests use as an outside observer:
// it reads the screen back, fakes real input through XTest, and looks at the
// properties the backend put on its windows.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "display/Display.h"

class ScreenProbe {
public:
    // Connects to `name`, or to $DISPLAY when it is empty.
    explicit ScreenProbe(const std::string& name = "");
    ~ScreenProbe();
    ScreenProbe(const ScreenProbe&) = delete;
    ScreenProbe& operator=(const ScreenProbe&) = delete;

    ::Display* get() const { return display_; }
    Window root() const { return DefaultRootWindow(display_); }
    // The screen's pixels inside `area`, row by row.
    std::vector<unsigned long> pixels(display::Rect area) const;
    unsigned long pixel(int x, int y) const;
    // The colours of the screen inside `area`, as 0x00BBGGRR and row by row,
    // whatever the visual: read back through the colormap.
    std::vector<display::Color> colors(display::Rect area) const;
    // The pixel value a 0x00BBGGRR colour has on the test server's 24-bit RGB visual.
    static unsigned long rgb(display::Color color);

    void movePointer(int x, int y);
    void key(KeySym keysym, bool press);
    // A press and release.
    void tap(KeySym keysym);
    void button(unsigned button, bool press);
    // Waits until the server has carried out everything sent so far.
    void sync();

    // True when another client could take the pointer and the keyboard.
    bool inputIsFree();

    std::optional<std::vector<unsigned char>> property(Window window, const char* name, Atom& type) const;
    // The window's _NET_WM_NAME, else its WM_NAME, else empty.
    std::string caption(Window window) const;
    Atom atom(const char* name) const;
    // The top-level window whose _NET_WM_NAME is `caption`, if one is mapped.
    std::optional<Window> findWindow(const std::string& caption) const;
    void sendDeleteWindow(Window window);

private:
    ::Display* display_;
};
