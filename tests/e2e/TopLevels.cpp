#include "TopLevels.h"

#include <X11/Xutil.h>

namespace {

std::string captionOf(const ScreenProbe& probe, Window window) {
    Atom type = None;
    if (auto name = probe.property(window, "_NET_WM_NAME", type)) return std::string(name->begin(), name->end());
    XTextProperty text{};
    std::string caption;
    if (XGetWMName(probe.get(), window, &text) && text.value) {
        caption.assign(reinterpret_cast<const char*>(text.value), text.nitems);
        XFree(text.value);
    }
    return caption;
}

}  // namespace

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
                                 attributes.override_redirect == True, captionOf(probe, children[i])});
    }
    if (children) XFree(children);
    return found;
}
