// Notes every window that is mapped at the top of the screen from the moment
// it is made, through a connection of its own, so that a window that came and
// went between two looks at the screen is still caught.
#pragma once

#include <X11/Xlib.h>

#include <vector>

class MapWatch {
public:
    MapWatch();
    ~MapWatch();
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // The windows mapped so far, as children of the root window.
    std::vector<Window> mapped();

private:
    ::Display* display_;
    std::vector<Window> mapped_;
};
