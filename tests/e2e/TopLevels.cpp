#include "TopLevels.h"

std::vector<TopLevel> mappedTopLevels(const ScreenProbe& probe) {
    Window rootReturn = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(probe.get(), probe.root(), &rootReturn, &parent, &children, &count);
    std::vector<TopLevel> found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(probe.get(), children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        found.push_back(TopLevel{children[i],
                                 display::Rect{attributes.x, attributes.y, attributes.width, attributes.height},
                                 attributes.override_redirect == True, probe.caption(children[i])});
    }
    if (children) XFree(children);
    return found;
}
