// The seat's pointer and keyboard in the program's terms: events for the
// window under the pointer or holding the keyboard, keys through xkbcommon,
// and auto-repeat made here at the rate the compositor asks for.
#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <functional>
#include <optional>

#include "display/Display.h"
#include "display/wayland/WaylandConnection.h"
#include "display/wayland/WaylandCursor.h"
#include "display/wayland/WaylandTunables.h"

namespace display::wayland {

class WaylandInput {
public:
    // The window a surface shows, where the surface's origin lies in that
    // window's coordinates, and the window's pixels per point of the surface.
    struct Target {
        WindowId window = 0;
        Point offset;
        bool frame = false;  // the frame the program draws around the window
        int scale = 1;
    };
    using Locate = std::function<std::optional<Target>(wl_surface*)>;
    using Emit = std::function<void(const Event&)>;
    // A left press on a window's frame, at frame pixels, with its serial.
    using PressFrame = std::function<void(WindowId window, Point at, std::uint32_t serial)>;

    WaylandInput(WaylandConnection& connection, Locate locate, Emit emit, PressFrame pressFrame);
    ~WaylandInput();
    WaylandInput(const WaylandInput&) = delete;
    WaylandInput& operator=(const WaylandInput&) = delete;

    // The last position the compositor told of; none before the pointer first
    // entered one of the program's surfaces.
    std::optional<Point> position() const { return position_; }
    void setCursorHidden(bool hidden);
    // The serial of the last key or button event, which a request made in
    // answer to the user's input (taking the clipboard) names.
    std::uint32_t inputSerial() const { return inputSerial_; }
    // The window whose surface holds the keyboard; 0 for none of ours.
    WindowId keyboardWindow() const { return keyboardWindow_; }

    // When the held key next repeats (monotonic microseconds), if one does.
    std::optional<std::uint64_t> nextRepeat() const { return repeating_ ? std::optional(nextRepeat_) : std::nullopt; }
    // Sends the repeats due by `now`.
    void repeatUntil(std::uint64_t now);

    struct Events;  // the seat's, pointer's and keyboard's listeners

private:
    void capabilities(std::uint32_t caps);
    void pointerAt(wl_surface* surface, wl_fixed_t x, wl_fixed_t y, bool entered);
    void button(std::uint32_t button, bool pressed, std::uint32_t serial);
    void keymap(int fd, std::uint32_t size);
    void key(std::uint32_t keycode, bool pressed);
    Event keyEvent(Event::Type type, xkb_keycode_t keycode) const;
    Modifiers modifiers() const;
    void focus(wl_surface* surface, bool gained);

    WaylandConnection& connection_;
    Locate locate_;
    Emit emit_;
    PressFrame pressFrame_;
    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;

    std::optional<Point> position_;
    WindowId pointerWindow_ = 0;
    Point pointerOffset_;
    int pointerScale_ = 1;
    bool pointerOnFrame_ = false;
    Point framePosition_;  // where on the frame, while it is there
    std::uint32_t enterSerial_ = 0;
    std::uint32_t inputSerial_ = 0;
    bool cursorHidden_ = false;
    WaylandCursor cursor_{connection_};
    WindowId keyboardWindow_ = 0;

    int repeatRate_ = tunables::defaultRepeatRate;  // per second; 0: no repeat
    int repeatDelay_ = tunables::defaultRepeatDelayMillis;
    bool repeating_ = false;
    xkb_keycode_t repeatKey_ = 0;
    std::uint64_t nextRepeat_ = 0;
};

}  // namespace display::wayland
