// The modal error box: a dialog with a stop icon, the text and an OK button,
// which holds the program until it is dismissed.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string_view>

#include "display/x11/MessageBoxLayout.h"
#include "display/x11/X11Clipboard.h"
#include "display/x11/X11Connection.h"
#include "display/x11/X11Keyboard.h"
#include "display/x11/X11Painter.h"
#include "display/x11/X11Pointer.h"
#include "display/x11/X11Text.h"
#include "display/x11/X11Windows.h"

namespace display::x11 {

class X11MessageBox {
public:
    struct Parts {
        X11Connection& connection;
        X11Windows& windows;
        X11Painter& painter;
        X11Text& text;
        X11Pointer& pointer;
        X11Keyboard& keyboard;
        X11Clipboard& clipboard;
        // Destroys a window of the display with everything kept for it.
        std::function<void(Window)> destroy;
    };

    // The box comes up above the program's other windows, also above an
    // override-redirect one such as the saver's cover.
    X11MessageBox(Parts parts, std::string_view caption, std::string_view text);
    // Returns when OK is clicked, Enter, Space or Escape is pressed, the box
    // is closed, or a termination signal arrives.
    void run();

private:
    Window createAboveCover(Rect bounds, std::string_view caption);
    bool handle(XEvent& x);
    bool handleOwn(XEvent& x);
    bool keyDismisses(XKeyEvent& key);
    void dropInput(const XEvent& x);
    void takeOver();
    void paint();
    void paintIcon();
    void paintButton();

    Parts parts_;
    std::vector<std::string_view> lines_;
    FontSpec font_;
    MessageBoxLayout layout_;
    Window box_ = None;
    Window previousGrab_ = None;
    bool buttonDown_ = false;
};

}  // namespace display::x11
