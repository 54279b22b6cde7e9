// The windows a person could see: the mapped children of the root window.
#pragma once

#include <string>
#include <vector>

#include "support/ScreenProbe.h"

struct TopLevel {
    Window id = None;
    display::Rect bounds;
    bool overrideRedirect = false;
    std::string caption;  // _NET_WM_NAME, else WM_NAME, else empty
};

std::vector<TopLevel> mappedTopLevels(const ScreenProbe& probe);
