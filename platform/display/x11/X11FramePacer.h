// Sends the lines drawn on a window to the server at most once per refresh of
// its monitor. The saver's figure moves every millisecond, but a monitor
// shows a new picture some sixty times a second, so the lines of the ticks in
// between would never be seen. Lines are held back until the burst of drawing
// ends (flush), and further while the previous frame has not been shown yet;
// the next frame puts out the lines the window shows and draws the ones it
// must show now (LitLines), or, where that is not known, sends every line
// held back in order. Either way the window ends as it would had every line
// been sent at once.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "display/LitLines.h"
#include "display/x11/X11Connection.h"
#include "display/x11/X11Painter.h"
#include "display/x11/X11Vblank.h"
#include "display/x11/X11Windows.h"

namespace display::x11 {

class X11FramePacer {
public:
    X11FramePacer(X11Connection& connection, X11Painter& painter, X11Windows& windows);

    // A window of the program that shows `background` where nothing was drawn.
    void created(Window window, Color background);
    void destroyed(Window window);
    // The window was shown, moved or resized: the monitor it is on sets the pace.
    void placed(Window window);

    void line(Window window, Point from, Point to, Color color);
    // Before anything else is drawn on the window: the lines held back go first.
    void beforeOther(Window window);
    // After a fill of `area`, and after anything else drawn (no area).
    void afterOther(Window window, std::optional<Rect> filled = std::nullopt, Color color = 0);

    // The end of a burst of drawing: sends the frames that may go out, and
    // everything else drawn, to the server.
    void flush();
    // By when a wait must end for lines held back (the server's word that a
    // frame was shown may end it sooner); none when nothing is held back.
    std::optional<std::uint64_t> deadline() const;
    // While a frame sent is not yet shown: by when lines drawn now go out at
    // the latest; none where they would go out at the next flush.
    std::optional<std::uint64_t> nextFrame() const;
    // Takes the server's word that a window's frame was shown; true when `x` was such word.
    bool note(XEvent& x);

private:
    struct Surface {
        Color background = 0;
        LitLines shown;  // what the server has been sent
        LitLines now;    // what was drawn
        std::vector<LitLines::Line> held;
        std::optional<std::uint64_t> sentAt;
        bool awaiting = false;                  // the server will tell when the last frame was shown
        std::optional<std::uint64_t> interval;  // between refreshes, in microseconds, once known
    };
    bool due(const Surface& surface, std::uint64_t now) const;
    std::uint64_t dueAt(const Surface& surface) const;
    void sendHeld(Window window, Surface& surface);
    void sent(Window window, Surface& surface);

    X11Connection& connection_;
    X11Painter& painter_;
    X11Windows& windows_;
    X11Vblank vblank_;
    std::map<Window, Surface> surfaces_;
};

}  // namespace display::x11
