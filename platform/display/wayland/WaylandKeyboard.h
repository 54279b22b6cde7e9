// The seat's keyboard in the program's terms: key events for the window
// holding the keyboard, named through xkbcommon as on X, and auto-repeat made
// here at the rate the compositor asks for.
#pragma once

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <optional>

#include "display/Display.h"
#include "display/wayland/InputTarget.h"
#include "display/wayland/KeyRepeat.h"

namespace display::wayland {

class WaylandKeyboard {
public:
    // `inputSerial` is kept as the serial of the latest key event.
    WaylandKeyboard(LocateTarget locate, EmitEvent emit, std::uint32_t& inputSerial);
    ~WaylandKeyboard();
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

    // The seat gained a keyboard, or (nullptr) lost it.
    void attach(wl_keyboard* keyboard);

    // The window whose surface holds the keyboard; 0 for none of ours.
    WindowId window() const { return window_; }
    // The modifiers held now, for pointer events too.
    Modifiers modifiers() const;

    // When the held key next repeats (monotonic microseconds), if one does.
    std::optional<std::uint64_t> nextRepeat() const { return repeat_.next(); }
    // Sends the repeats due by `now`.
    void repeatUntil(std::uint64_t now);
    // After the events read: asks to close the cover if another program took the keyboard from it.
    void closeForsakenCover();

    struct Events;  // the keyboard's listener

private:
    void keymap(int fd, std::uint32_t size);
    void key(std::uint32_t serial, xkb_keycode_t keycode, bool pressed);
    Event keyEvent(Event::Type type, xkb_keycode_t keycode) const;
    void focus(wl_surface* surface, bool gained);

    LocateTarget locate_;
    EmitEvent emit_;
    std::uint32_t& inputSerial_;
    wl_keyboard* keyboard_ = nullptr;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    xkb_state* state_ = nullptr;
    WindowId window_ = 0;
    WindowId coverLeft_ = 0;  // the cover the keyboard left, until the reading ends
    KeyRepeat repeat_;
};

}  // namespace display::wayland
