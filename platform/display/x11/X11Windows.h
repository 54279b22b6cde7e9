// The program's top-level windows: creating them with the properties their kind
// needs, placing them, and knowing where each one is.
#pragma once

#include "display/x11/XHeaders.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "display/x11/X11Connection.h"
#include "display/x11/X11WindowProperties.h"

namespace display::x11 {

class X11Windows {
public:
    X11Windows(X11Connection& connection, const std::string& moduleName);
    ~X11Windows();
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    Window create(const WindowSpec& wanted);
    void destroy(Window window);
    void show(Window window);
    void hide(Window window);
    void move(Window window, Rect bounds);
    void maximize(Window window);
    void setCaption(Window window, std::string_view caption);
    Rect bounds(Window window) const;
    bool contains(Window window) const { return windows_.contains(window); }

    // Both apply to every window, the ones there now and the ones created later.
    void setIcon(const Image& icon);
    void setCursor(Cursor cursor);

    // Keeps the known bounds in step with what the server and the manager did.
    void noteConfigure(const XConfigureEvent& event);
    void noteReparent(const XReparentEvent& event);

private:
    struct State {
        Rect bounds;
        bool managed = false;
        bool reparented = false;  // framed by a manager: real ConfigureNotify positions are frame-relative
    };
    Window createX(const WindowSpec& wanted, bool managed);

    X11Connection& connection_;
    ClassNames classNames_;
    std::vector<unsigned long> icon_;
    Cursor cursor_ = None;
    std::map<Window, State> windows_;
};

}  // namespace display::x11
