// The seat's pointer in the program's terms: moves and buttons for the
// window under it, in that window's pixels; presses on the frame the program
// draws go to the frame; the pointer's image over the program's surfaces.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "display/Display.h"
#include "display/wayland/InputTarget.h"
#include "display/wayland/WaylandConnection.h"
#include "display/wayland/WaylandCursor.h"
#include "display/wayland/WaylandKeyboard.h"

namespace display::wayland {

class WaylandPointer {
public:
    // A left press on a window's frame, at frame pixels, with its serial.
    using PressFrame = std::function<void(WindowId window, Point at, std::uint32_t serial)>;
    // The events carry the modifiers `keyboard` holds; `inputSerial` is kept
    // as the serial of the latest button event.
    WaylandPointer(WaylandConnection& connection, LocateTarget locate, EmitEvent emit, PressFrame pressFrame,
                   const WaylandKeyboard& keyboard, std::uint32_t& inputSerial);
    ~WaylandPointer();
    WaylandPointer(const WaylandPointer&) = delete;
    WaylandPointer& operator=(const WaylandPointer&) = delete;

    // The seat gained a pointer, or (nullptr) lost it.
    void attach(wl_pointer* pointer);

    // The last position the compositor told of; none before the pointer first
    // entered one of the program's surfaces, or moved on a cover still being
    // placed.
    std::optional<Point> position() const { return position_; }
    void setCursorHidden(bool hidden);

    // When the pointer is to be asked for again (monotonic microseconds): a
    // cover that was still being placed as it entered.
    std::optional<std::uint64_t> nextReanchor() const { return reanchorAt_; }
    // Takes `fresh` in place of the pointer, whose enter tells where it is.
    void reanchor(wl_pointer* fresh);

    struct Events;  // the pointer's listener

private:
    void at(wl_surface* surface, wl_fixed_t x, wl_fixed_t y, bool entered);
    void button(std::uint32_t button, bool pressed, std::uint32_t serial);

    LocateTarget locate_;
    EmitEvent emit_;
    PressFrame pressFrame_;
    const WaylandKeyboard& keyboard_;
    std::uint32_t& inputSerial_;
    wl_pointer* pointer_ = nullptr;
    std::optional<Point> position_;
    WindowId window_ = 0;
    Point offset_;
    int scale_ = 1;
    bool onFrame_ = false;
    Point framePosition_;  // where on the frame, while it is there
    std::uint32_t enterSerial_ = 0;
    std::optional<std::uint64_t> reanchorAt_;
    WindowId placed_ = 0;  // the cover whose placing was waited out
    bool cursorHidden_ = false;
    WaylandCursor cursor_;
};

}  // namespace display::wayland
