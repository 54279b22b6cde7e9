/*
 * Listens to the seat's capabilities and gives the keyboard and the pointer their wl_keyboard and
 * wl_pointer as the seat gains or loses them. Both share inputSerial_, and the pointer reads the
 * keyboard's modifiers. keyboard_ is declared before pointer_, so it exists when pointer_ takes
 * its reference. nextDue reports the earliest timed work, and catchUp does whatever is due by the
 * time given.
 */
#include "display/wayland/WaylandSeat.h"

#include <algorithm>

namespace display::wayland {

struct WaylandSeat::Events {
    static void capabilities(void* data, wl_seat*, std::uint32_t caps) {
        static_cast<WaylandSeat*>(data)->capabilities(caps);
    }
    static void name(void*, wl_seat*, const char*) {}
};

namespace {
const wl_seat_listener seatListener{.capabilities = WaylandSeat::Events::capabilities,
                                    .name = WaylandSeat::Events::name};
}  // namespace

WaylandSeat::WaylandSeat(WaylandConnection& connection, LocateTarget locate, EmitEvent emit,
                         WaylandPointer::PressFrame pressFrame)
    : connection_(connection),
      keyboard_(locate, emit, inputSerial_),
      pointer_(connection, locate, emit, std::move(pressFrame), keyboard_, inputSerial_) {
    // Without a seat no listener is added, so neither device is ever attached.
    if (wl_seat* seat = connection.seat()) wl_seat_add_listener(seat, &seatListener, this);
}

std::optional<std::uint64_t> WaylandSeat::nextDue() const {
    const std::optional<std::uint64_t> repeat = keyboard_.nextRepeat(), reanchor = pointer_.nextReanchor();
    // For example, a repeat due at 2,000 and a reanchor at 1,500 give 1,500.
    if (repeat && reanchor) return std::min(*repeat, *reanchor);
    return repeat ? repeat : reanchor;
}

void WaylandSeat::catchUp(std::uint64_t now) {
    keyboard_.closeForsakenCover();
    keyboard_.repeatUntil(now);
    const std::optional<std::uint64_t> reanchor = pointer_.nextReanchor();
    // A seat that lost its pointer meanwhile has none to ask for: the wait ends all the same.
    if (reanchor && *reanchor <= now)
        pointer_.reanchor(hasPointer_ ? wl_seat_get_pointer(connection_.seat()) : nullptr);
}

void WaylandSeat::capabilities(std::uint32_t caps) {
    const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
    const bool keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    // Acts only on a change, so a repeated event with the same bits leaves a live pointer or
    // keyboard alone; a lost one is attached as nullptr.
    if (pointer != hasPointer_) pointer_.attach(pointer ? wl_seat_get_pointer(connection_.seat()) : nullptr);
    if (keyboard != hasKeyboard_) keyboard_.attach(keyboard ? wl_seat_get_keyboard(connection_.seat()) : nullptr);
    hasPointer_ = pointer;
    hasKeyboard_ = keyboard;
}

}  // namespace display::wayland
