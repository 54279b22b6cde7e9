// The program's windows: creating them with the properties their kind needs,
// placing them, and knowing where each one is.
#pragma once

#include <X11/Xlib.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "display/x11/X11Connection.h"
#include "display/x11/X11Cover.h"
#include "display/x11/X11FrameExtents.h"
#include "display/x11/X11HostWindow.h"
#include "display/x11/X11WindowProperties.h"

namespace display::x11 {

class X11Windows {
public:
    // `hostWindow`: see X11HostWindow.
    X11Windows(X11Connection& connection, const std::string& hostWindow);
    ~X11Windows();
    X11Windows(const X11Windows&) = delete;
    X11Windows& operator=(const X11Windows&) = delete;

    // A framed window is a managed top-level window, unless it is an error box
    // while an override-redirect window is shown; a hosted window goes into the
    // host saver's window when there is one; every other borderless window is
    // an override-redirect top-level window.
    Window create(const WindowSpec& wanted);
    void destroy(Window window);
    void show(Window window);
    void hide(Window window);
    void move(Window window, Rect bounds);
    // Fills the host's window, or else the screen.
    void maximize(Window window);
    void focus(Window window);
    // The application's title, on the group leader: the window that stands
    // for the program as a whole.
    void setTitle(std::string_view title);
    Rect bounds(Window window) const;
    FrameExtents frameExtents(Window window);
    bool contains(Window window) const { return windows_.contains(window); }
    // Inside the host's window, where the host owns the input.
    bool hosted(Window window) const;
    // Whether one of our override-redirect windows is on the screen, above
    // anything a manager stacks.
    bool overrideRedirectShown() const;

    // Both apply to every window, the ones there now and the ones created
    // later; the cursor not inside a host, whose cursor it is.
    void setIcon(const Image& icon);
    void setCursor(Cursor cursor);

    // Keeps the known bounds in step with what the server, the manager and the
    // host did, and the covers above what other clients map and raise.
    void noteConfigure(const XConfigureEvent& event);
    void noteReparent(const XReparentEvent& event);
    void noteMap(const XMapEvent& event);
    void noteDestroy(const XDestroyWindowEvent& event);
    // True once after the host's window was destroyed: our part in it is over.
    bool takeHostLoss() { return host_.takeLoss(); }
    void noteVisibility(const XVisibilityEvent& event) { cover_.noteVisibility(event); }
    // Refits the windows that fill the screen to its new size at once.
    void followScreen();

private:
    struct State {
        Rect bounds;
        bool managed = false;
        bool hosted = false;
        bool reparented = false;  // framed by a manager: real ConfigureNotify positions are frame-relative
        bool shown = false;
        // What a maximised window follows when that changes size; a window
        // given bounds of its own follows nothing.
        enum class Fills { Nothing, Screen, Host } fills = Fills::Nothing;
    };
    Window createLeader();
    Window createX(const WindowSpec& wanted, bool managed, Window parent);
    void place(Window window, State& state, Rect bounds);
    void followHost(Size size);

    X11Connection& connection_;
    X11HostWindow host_;
    X11FrameExtents frameExtents_;
    X11Cover cover_;
    ClassNames classNames_;
    Window leader_;
    std::vector<unsigned long> icon_;
    Cursor cursor_ = None;
    std::map<Window, State> windows_;
};

}  // namespace display::x11
