/*
 * Estimates the refresh rate under an area: it walks every CRTC, keeps the one with a mode whose
 * rectangle overlaps the area most, and computes that mode's rate from its timings.
 */
#include "display/x11/RefreshRate.h"

#include <X11/extensions/Xrandr.h>

namespace display::x11 {

namespace {

std::optional<double> rateOf(const XRRScreenResources& resources, RRMode id) {
    for (int i = 0; i < resources.nmode; ++i) {
        const XRRModeInfo& mode = resources.modes[i];
        if (mode.id != id) continue;
        // The rate is dot clock over pixels per frame: 148500000 Hz with hTotal 2200 and vTotal
        // 1125 gives 60 Hz; double scan doubles the lines counted and interlace halves them.
        double lines = mode.vTotal;
        if (mode.modeFlags & RR_DoubleScan) lines *= 2;
        if (mode.modeFlags & RR_Interlace) lines /= 2;
        // Zero timings give no rate instead of a division by zero.
        if (mode.dotClock == 0 || mode.hTotal == 0 || lines == 0) return std::nullopt;
        return static_cast<double>(mode.dotClock) / (mode.hTotal * lines);
    }
    return std::nullopt;
}

long overlap(const XRRCrtcInfo& crtc, Rect area) {
    const Rect shown =
        area.intersect(Rect{crtc.x, crtc.y, static_cast<int>(crtc.width), static_cast<int>(crtc.height)});
    return static_cast<long>(shown.width) * shown.height;
}

}  // namespace

std::optional<double> refreshRate(X11Connection& connection, Rect area) {
    int eventBase = 0;
    int errorBase = 0;
    if (!XRRQueryExtension(connection.get(), &eventBase, &errorBase)) return std::nullopt;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(connection.get(), connection.root());
    if (!resources) return std::nullopt;
    std::optional<double> rate;
    long most = 0;
    for (int i = 0; i < resources->ncrtc; ++i) {
        XRRCrtcInfo* crtc = XRRGetCrtcInfo(connection.get(), resources, resources->crtcs[i]);
        if (!crtc) continue;
        // A strictly larger overlap is needed, so a tie keeps the earlier CRTC; if none overlaps,
        // or the best one's mode lacks timings, the result is empty.
        if (crtc->mode != None && overlap(*crtc, area) > most) {
            most = overlap(*crtc, area);
            rate = rateOf(*resources, crtc->mode);
        }
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(resources);
    return rate;
}

}  // namespace display::x11
