/*
 * Turns the wl_pointer's enter, motion and button events into the program's PointerMove,
 * ButtonDown and ButtonUp events, or into presses on a drawn frame, through a listener whose data
 * is this object. An enter asks locate_ which window the surface stands for and caches its offset,
 * scale and frame flag; motion reuses that cache, so it means something only after an enter. On
 * the first enter into a fullscreen cover, positions are held back until reanchor swaps in a fresh
 * wl_pointer, whose own enter reports the real place. Every button serial is written through to
 * the seat's shared inputSerial_.
 */
#include "display/wayland/WaylandPointer.h"

#include <linux/input-event-codes.h>

#include "display/Clock.h"
#include "display/wayland/WaylandTunables.h"

namespace display::wayland {

struct WaylandPointer::Events {
    static WaylandPointer* self(void* data) { return static_cast<WaylandPointer*>(data); }

    static void enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
        // Stored before at() runs, because cursor_.set names the serial of this enter.
        self(data)->enterSerial_ = serial;
        self(data)->at(surface, x, y, true);
    }
    // Later motion and buttons are dropped until the next enter; position_ keeps the last place.
    static void leave(void* data, wl_pointer*, std::uint32_t, wl_surface*) { self(data)->window_ = 0; }
    static void motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
        self(data)->at(nullptr, x, y, false);
    }
    static void button(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t button,
                       std::uint32_t state) {
        self(data)->button(button, state == WL_POINTER_BUTTON_STATE_PRESSED, serial);
    }
    // Scrolling and event grouping are not used: these handlers only fill the listener.
    static void axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
    static void frame(void*, wl_pointer*) {}
    static void axisSource(void*, wl_pointer*, std::uint32_t) {}
    static void axisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
    static void axisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
};

namespace {
const wl_pointer_listener pointerListener{.enter = WaylandPointer::Events::enter,
                                          .leave = WaylandPointer::Events::leave,
                                          .motion = WaylandPointer::Events::motion,
                                          .button = WaylandPointer::Events::button,
                                          .axis = WaylandPointer::Events::axis,
                                          .frame = WaylandPointer::Events::frame,
                                          .axis_source = WaylandPointer::Events::axisSource,
                                          .axis_stop = WaylandPointer::Events::axisStop,
                                          .axis_discrete = WaylandPointer::Events::axisDiscrete,
                                          .axis_value120 = nullptr};
}  // namespace

WaylandPointer::WaylandPointer(WaylandConnection& connection, LocateTarget locate, EmitEvent emit,
                               PressFrame pressFrame, const WaylandKeyboard& keyboard, std::uint32_t& inputSerial)
    : locate_(std::move(locate)),
      emit_(std::move(emit)),
      pressFrame_(std::move(pressFrame)),
      keyboard_(keyboard),
      inputSerial_(inputSerial),
      cursor_(connection) {}

// Releases the pointer through attach, so no listener is left pointing at this object.
WaylandPointer::~WaylandPointer() { attach(nullptr); }

void WaylandPointer::attach(wl_pointer* pointer) {
    // The old pointer is released before the new one takes its place, so only one pointer ever
    // calls back with this.
    if (pointer_) wl_pointer_release(pointer_);
    pointer_ = pointer;
    if (pointer_) wl_pointer_add_listener(pointer_, &pointerListener, this);
}

// The compositor tells a new pointer where it is over the surface it is on.
void WaylandPointer::reanchor(wl_pointer* fresh) {
    // Clearing the wait lets the fresh pointer's enter through at(). placed_ still names the
    // cover, so that enter starts no second wait.
    reanchorAt_.reset();
    // Any motion that arrives before the new enter is dropped.
    window_ = 0;
    attach(fresh);
}

// Positions are surface points; the window's are the surface's scaled to its
// pixels and moved by its offset (the cover's other outputs lie beside the first).
// A cover still being placed tells no position until the pointer is asked
// for again once it is in place.
void WaylandPointer::at(wl_surface* surface, wl_fixed_t x, wl_fixed_t y, bool entered) {
    if (entered) {
        const std::optional<InputTarget> target = locate_(surface);
        window_ = target ? target->window : 0;
        offset_ = target ? target->offset : Point{};
        scale_ = target ? target->scale : 1;
        onFrame_ = target && target->frame;
        if (pointer_ && target) cursor_.set(pointer_, enterSerial_, cursorHidden_, scale_);
        // Only the first enter into a given cover waits. After reanchor, the enter on the same
        // window skips this and reports its position.
        if (target && target->fullscreenCover && target->window != placed_) {
            placed_ = target->window;
            position_.reset();
            // For example, entering at 1,000,000 µs makes the pointer due again at 1,500,000.
            reanchorAt_ = monotonicMicros() + tunables::placingMicros;
        }
    }
    // With no window of ours, or while a cover is being placed, nothing is emitted.
    if (window_ == 0 || reanchorAt_) return;
    if (onFrame_) {
        // Frame positions stay in surface points, unscaled and without offset, for pressFrame_.
        framePosition_ = Point{wl_fixed_to_int(x), wl_fixed_to_int(y)};
        return;
    }
    // wl_fixed is 24.8 fixed point, so multiplying it by the integer scale keeps its format. For
    // example, x 100.5 at scale 2 with offset (1920, 0) gives 201 + 1920 = 2121.
    const Point at{wl_fixed_to_int(x * scale_) + offset_.x, wl_fixed_to_int(y * scale_) + offset_.y};
    // Repeated motion to the same pixel is dropped, but an enter always emits so that the window
    // learns of the pointer.
    if (!entered && position_ == at) return;
    position_ = at;
    Event event;
    event.type = Event::Type::PointerMove;
    event.window = window_;
    event.position = at;
    event.modifiers = keyboard_.modifiers();
    emit_(event);
}

void WaylandPointer::button(std::uint32_t code, bool pressed, std::uint32_t serial) {
    // Taken for every button, including frame presses and unmapped buttons, before any filtering.
    inputSerial_ = serial;
    if (onFrame_) {
        // Only a left press reaches the frame; its release and the other buttons go nowhere.
        if (window_ != 0 && pressed && code == BTN_LEFT) pressFrame_(window_, framePosition_, serial);
        return;
    }
    int number = 0;
    switch (code) {
        case BTN_LEFT: number = 1; break;
        case BTN_MIDDLE: number = 2; break;
        case BTN_RIGHT: number = 3; break;
        // Buttons other than these three give no event.
        default: return;
    }
    // With no position yet, for example while a cover is being placed, a button has nowhere to be
    // reported.
    if (window_ == 0 || !position_) return;
    Event event;
    event.type = pressed ? Event::Type::ButtonDown : Event::Type::ButtonUp;
    event.window = window_;
    event.position = *position_;
    event.button = number;
    event.modifiers = keyboard_.modifiers();
    emit_(event);
}

// The pointer is hidden with a null cursor, which the compositor forgets as
// the pointer leaves: so again on every enter.
void WaylandPointer::setCursorHidden(bool hidden) {
    cursorHidden_ = hidden;
    // Applied now only while over one of our windows; otherwise the next enter applies it through
    // cursorHidden_.
    if (pointer_ && window_ != 0) cursor_.set(pointer_, enterSerial_, hidden, scale_);
}

}  // namespace display::wayland
