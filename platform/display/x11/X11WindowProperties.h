// The properties through which a top-level window tells the window manager and
// the desktop what it is: class, caption, size rules, type, protocols and icon.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <string_view>
#include <vector>

#include "display/x11/X11Connection.h"

namespace display::x11 {

struct ClassNames {
    std::string name;   // the program's name
    std::string klass;  // its class name
};

// _NET_WM_ICON's layout: width, height, then one 0xAARRGGBB value per pixel.
std::vector<unsigned long> iconProperty(const Image& icon);

void setClassNames(::Display* display, Window window, const ClassNames& names);
void setCaption(X11Connection& connection, Window window, std::string_view utf8);
// Tells the manager to put the client area where asked, with the frame
// around it, and never to resize it.
void setPlacement(::Display* display, Window window, Rect bounds);
// The frame's decorations and the commands it offers, as Motif-era hints
// that every current manager still reads.
void setFrameHints(X11Connection& connection, Window window, const FrameCommands& commands);
// A dialog of the program's group; a modal one asks the manager to keep it
// above the window it is transient for.
void setDialogKind(X11Connection& connection, Window window, const WindowSpec& spec, Window leader);
// Names the program's group leader, the process and the machine it runs on,
// so that the desktop can tell which windows belong together and whose they are.
void setClientIdentity(X11Connection& connection, Window window, Window leader);
void setIcon(X11Connection& connection, Window window, const std::vector<unsigned long>& icon);

}  // namespace display::x11
