/*
 * Finds the primary monitor's rectangle by trying RandR, then Xinerama, then the whole screen.
 * Each helper returns nothing when its extension is absent, too old, inactive or lists nothing,
 * and frees the list it got.
 */
#include "display/x11/PrimaryMonitor.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

#include <optional>

namespace display::x11 {

namespace {

std::optional<Rect> randrMonitor(X11Connection& connection) {
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // Monitor listing needs RandR 1.5; the version is folded to major * 100 + minor, so 1.4 gives
    // 104 and is refused.
    if (!XRRQueryExtension(connection.get(), &eventBase, &errorBase) ||
        !XRRQueryVersion(connection.get(), &major, &minor) || major * 100 + minor < 105) {
        return std::nullopt;
    }
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(connection.get(), connection.root(), True, &count);
    if (!monitors) return std::nullopt;
    std::optional<Rect> found;
    for (int i = 0; i < count; ++i) {
        const XRRMonitorInfo& m = monitors[i];
        // The first monitor is kept for now and replaced by one marked primary; the loop stops at
        // the first primary one.
        if (!found || m.primary) found = Rect{m.x, m.y, m.width, m.height};
        if (m.primary) break;
    }
    XRRFreeMonitors(monitors);
    return found;
}

std::optional<Rect> xineramaScreen(X11Connection& connection) {
    int eventBase = 0;
    int errorBase = 0;
    if (!XineramaQueryExtension(connection.get(), &eventBase, &errorBase) || !XineramaIsActive(connection.get())) {
        return std::nullopt;
    }
    int count = 0;
    XineramaScreenInfo* screens = XineramaQueryScreens(connection.get(), &count);
    if (!screens) return std::nullopt;
    std::optional<Rect> found;
    // Xinerama marks no screen primary, so its first screen is taken.
    if (count > 0) found = Rect{screens[0].x_org, screens[0].y_org, screens[0].width, screens[0].height};
    XFree(screens);
    return found;
}

}  // namespace

Rect primaryMonitor(X11Connection& connection) {
    if (auto monitor = randrMonitor(connection)) return *monitor;
    if (auto screen = xineramaScreen(connection)) return *screen;
    // Neither extension told, so the screen's full size at the origin is used.
    return Rect{0, 0, connection.width(), connection.height()};
}

}  // namespace display::x11
