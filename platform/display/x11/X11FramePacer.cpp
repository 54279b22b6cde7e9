#include "display/x11/X11FramePacer.h"

#include <algorithm>

#include "display/Clock.h"
#include "display/x11/RefreshRate.h"
#include "display/x11/X11Tunables.h"

namespace display::x11 {

namespace {

// Microseconds between refreshes, at 60 Hz where the rate is not known.
std::uint64_t intervalOf(std::optional<double> rate) {
    return static_cast<std::uint64_t>(1e6 / std::max(rate.value_or(60.0), 1.0));
}
}  // namespace

X11FramePacer::X11FramePacer(X11Connection& connection, X11Painter& painter, X11Windows& windows)
    : connection_(connection), painter_(painter), windows_(windows), vblank_(connection) {}

// An unmapped window keeps nothing drawn on it and a mapped one shows its
// background where nothing was drawn: either way it is its background with
// at most the lines drawn since on it.
void X11FramePacer::created(Window window, Color background) {
    Surface& surface = surfaces_[window];
    surface.background = background;
    surface.now = LitLines(background);
    surface.now.cleared();
    surface.shown = surface.now;
}

void X11FramePacer::destroyed(Window window) {
    surfaces_.erase(window);
    vblank_.forget(window);
}

// Where the server tells when a frame was shown, the rate is not needed; it
// is asked for when the next frame goes out, not while the window is being
// set up, which its round trips to the server would hold up.
void X11FramePacer::placed(Window window) {
    auto found = surfaces_.find(window);
    if (found != surfaces_.end() && !vblank_.available()) found->second.interval.reset();
}

void X11FramePacer::line(Window window, Point from, Point to, Color color) {
    auto found = surfaces_.find(window);
    if (found == surfaces_.end()) {
        painter_.line(window, from, to, color);
        return;
    }
    Surface& surface = found->second;
    surface.now.drawn(from, to, color);
    surface.held.push_back(LitLines::Line{from, to, color});
}

void X11FramePacer::beforeOther(Window window) {
    auto found = surfaces_.find(window);
    if (found != surfaces_.end()) sendHeld(window, found->second);
}

// Only a fill of the whole window with its background tells its pixels again:
// where the server exposes part of it, it shows that same background there.
void X11FramePacer::afterOther(Window window, std::optional<Rect> filled, Color color) {
    auto found = surfaces_.find(window);
    if (found == surfaces_.end()) return;
    Surface& surface = found->second;
    const Rect bounds = windows_.bounds(window);
    const Rect whole{0, 0, bounds.width, bounds.height};
    if (filled && color == surface.background && filled->intersect(whole) == whole) {
        surface.now.cleared();
    } else {
        surface.now.lost();
    }
    surface.shown = surface.now;
}

// The clock is read only where lines are held back.
void X11FramePacer::flush() {
    std::optional<std::uint64_t> now;
    for (auto& [window, surface] : surfaces_) {
        if (surface.held.empty()) continue;
        if (!now) now = monotonicMicros();
        if (due(surface, *now)) sendHeld(window, surface);
    }
    connection_.flush();
}

std::optional<std::uint64_t> X11FramePacer::deadline() const {
    std::optional<std::uint64_t> earliest;
    for (const auto& [window, surface] : surfaces_) {
        if (surface.held.empty()) continue;
        const std::uint64_t at = dueAt(surface);
        if (!earliest || at < *earliest) earliest = at;
    }
    return earliest;
}

// The earliest of the frames still on their way: a window that could take a
// frame sooner waits one refresh at most.
std::optional<std::uint64_t> X11FramePacer::nextFrame() const {
    std::optional<std::uint64_t> earliest;
    std::optional<std::uint64_t> now;
    for (const auto& [window, surface] : surfaces_) {
        const std::uint64_t at = dueAt(surface);
        if (at == 0) continue;
        if (!now) now = monotonicMicros();
        if (at > *now && (!earliest || at < *earliest)) earliest = at;
    }
    return earliest;
}

bool X11FramePacer::note(XEvent& x) {
    const std::optional<Window> shown = vblank_.completion(x);
    if (!shown) return false;
    auto found = surfaces_.find(*shown);
    if (found != surfaces_.end()) found->second.awaiting = false;
    return true;
}

bool X11FramePacer::due(const Surface& surface, std::uint64_t now) const { return now >= dueAt(surface); }

// While the server's word that the last frame was shown is awaited, the time
// past which it is given up; 0 where a frame may go out at once.
std::uint64_t X11FramePacer::dueAt(const Surface& surface) const {
    if (!surface.sentAt) return 0;
    const std::uint64_t interval = surface.interval.value_or(intervalOf(std::nullopt));
    if (surface.awaiting) return *surface.sentAt + tunables::unansweredFrameRefreshes * interval;
    if (vblank_.available()) return 0;
    return *surface.sentAt + interval;
}

void X11FramePacer::sendHeld(Window window, Surface& surface) {
    if (surface.held.empty()) return;
    if (surface.shown.exact() && surface.now.exact()) {
        surface.shown.update(surface.now,
                             [&](Point from, Point to, Color color) { painter_.line(window, from, to, color); });
    } else {
        for (const LitLines::Line& held : surface.held) painter_.line(window, held.from, held.to, held.color);
    }
    surface.held.clear();
    surface.shown = surface.now;
    sent(window, surface);
}

void X11FramePacer::sent(Window window, Surface& surface) {
    surface.sentAt = monotonicMicros();
    if (!vblank_.available()) {
        if (!surface.interval) surface.interval = intervalOf(refreshRate(connection_, windows_.bounds(window)));
        return;
    }
    vblank_.request(window);
    surface.awaiting = true;
}

}  // namespace display::x11
