// The seat's input in the program's terms: its keyboard and its pointer, made
// as the compositor says the seat has them, and the serial of the latest key
// or button event, which a request made in answer to the user's input names.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <optional>

#include "display/Display.h"
#include "display/wayland/InputTarget.h"
#include "display/wayland/WaylandConnection.h"
#include "display/wayland/WaylandKeyboard.h"
#include "display/wayland/WaylandPointer.h"

namespace display::wayland {

class WaylandSeat {
public:
    WaylandSeat(WaylandConnection& connection, LocateTarget locate, EmitEvent emit,
                WaylandPointer::PressFrame pressFrame);
    WaylandSeat(const WaylandSeat&) = delete;
    WaylandSeat& operator=(const WaylandSeat&) = delete;

    std::optional<Point> position() const { return pointer_.position(); }
    void setCursorHidden(bool hidden) { pointer_.setCursorHidden(hidden); }
    // Taking the clipboard or asking for the keyboard names it.
    std::uint32_t inputSerial() const { return inputSerial_; }
    // The window whose surface holds the keyboard; 0 for none of ours.
    WindowId keyboardWindow() const { return keyboard_.window(); }

    // When the held key next repeats or the pointer is asked for again
    // (monotonic microseconds), if either is to happen.
    std::optional<std::uint64_t> nextDue() const;
    // After the events read: closes a cover another program took the keyboard
    // from, sends the repeats due by `now`, and asks for the pointer if that is due.
    void catchUp(std::uint64_t now);

    struct Events;  // the seat's listener

private:
    void capabilities(std::uint32_t caps);

    WaylandConnection& connection_;
    std::uint32_t inputSerial_ = 0;
    WaylandKeyboard keyboard_;
    WaylandPointer pointer_;
    bool hasKeyboard_ = false;
    bool hasPointer_ = false;
};

}  // namespace display::wayland
