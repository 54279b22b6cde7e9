// The pixels of one surface: its shared-memory buffers, what changed since the
// last commit, what each buffer lacks, and the lines lit on it. Every draw
// call goes through here, so that each one marks the damage and keeps the lit
// lines true, whatever it draws.
//
// Drawing goes straight into a buffer the compositor does not hold. After a
// commit, drawing goes on in a buffer the compositor has given back, once that
// one is brought up to date with the one just committed (ShmBuffer). A
// compositor gives a buffer back a little after the next one is committed;
// where that comes after the next tick, three buffers take turns.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "display/LitLines.h"
#include "display/wayland/DirtyRows.h"
#include "display/wayland/ShmBuffer.h"
#include "display/wayland/WaylandConnection.h"

namespace display::wayland {

class SurfaceBuffers {
public:
    SurfaceBuffers(WaylandConnection& connection, Color background);

    // Takes a new size: fresh buffers, the first one filled with the background.
    void resize(Size size);
    Size size() const { return size_; }

    // Drawing, clipped to the surface; nothing before the first size.
    void drawLine(Point from, Point to, Color color);
    void fill(Rect area, Color color);
    void drawImage(Point to, const Image& image, Rect source, std::optional<Color> transparent);
    // Lets `draw` draw into the buffer's XRGB8888 pixels; it returns the part it drew on.
    void paint(const std::function<Rect(PixelRows)>& draw);

    // Attaches the buffer drawn into to `surface` with the damage since the
    // last commit, for the caller to commit; false, attaching nothing, when
    // nothing changed.
    bool attachTo(wl_surface* surface);

private:
    ShmBuffer* target();
    ShmBuffer* freeBuffer();

    WaylandConnection& connection_;
    Color background_;
    Size size_;
    DirtyRows damage_;  // changed since the last commit
    LitLines lit_;      // in the buffers' colours
    // Most recently committed first. Right after a commit none is drawn into
    // until a free one has been brought up to date from the first.
    std::vector<std::unique_ptr<ShmBuffer>> buffers_;
    ShmBuffer* drawing_ = nullptr;  // free and up to date
};

}  // namespace display::wayland
