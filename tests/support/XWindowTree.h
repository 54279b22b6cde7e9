// The X server's window tree as a test reads it from outside: a window's
// parent and children, and which of them are shown. Windows come and go
// between two requests, so a window that has gone simply has no children, no
// parent and is not shown.
#pragma once

#include <X11/Xlib.h>

#include <vector>

// The children of `window`, from the bottom of the stack to the top.
std::vector<Window> ChildrenOf(::Display* display, Window window);
// None when the window has gone.
Window ParentOf(::Display* display, Window window);

struct ShownWindow {
    Window id;
    XWindowAttributes attributes;
};
// The children of `window` that are mapped with every ancestor mapped, bottom to top.
std::vector<ShownWindow> ShownChildren(::Display* display, Window window);
bool IsShown(::Display* display, Window window);
