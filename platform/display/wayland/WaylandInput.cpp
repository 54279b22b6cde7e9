/*
 * Turns the seat's pointer and keyboard into the program's events and hands each one to `emit_` as
 * the compositor's messages arrive. The static trampolines in `Events` receive the listener
 * callbacks and pass them to the private members, which keep the pointer's window, offset, scale
 * and frame state, and the xkb keymap and state. Pointer positions are converted to window pixels,
 * and presses on a program-drawn frame go to `pressFrame_` instead of becoming events. Key repeat
 * is timed here: `key` arms it, `nextRepeat` tells the reader when to wake, and `repeatUntil`
 * sends the repeats once that time has come.
 */
#include "display/wayland/WaylandInput.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

#include "display/Clock.h"
#include "display/KeysymMap.h"

namespace display::wayland {

namespace {

// The keypad's keysyms, which follow Num Lock.
bool isKeypad(xkb_keysym_t keysym) { return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_Equal; }

// Looks only at layout 0 and gives the level's first keysym, or XKB_KEY_NoSymbol when the key has
// nothing at that level.
xkb_keysym_t symbolAtLevel(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_level_index_t level) {
    const xkb_keysym_t* syms = nullptr;
    return xkb_keymap_key_get_syms_by_level(keymap, keycode, 0, level, &syms) > 0 ? syms[0] : XKB_KEY_NoSymbol;
}

}  // namespace

// Each callback's `data` is the WaylandInput given as user data when the listener was added, in
// the constructor or in `capabilities`.
struct WaylandInput::Events {
    static WaylandInput* self(void* data) { return static_cast<WaylandInput*>(data); }

    static void capabilities(void* data, wl_seat*, std::uint32_t caps) { self(data)->capabilities(caps); }
    static void name(void*, wl_seat*, const char*) {}

    // The serial is stored before `pointerAt` because setting the cursor on enter needs the
    // enter's own serial.
    static void enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
        self(data)->enterSerial_ = serial;
        self(data)->pointerAt(surface, x, y, true);
    }
    // With `pointerWindow_` at 0, motion and buttons are dropped until the next enter; `position_`
    // is kept, so `position()` still reports the last place.
    static void leave(void* data, wl_pointer*, std::uint32_t, wl_surface*) { self(data)->pointerWindow_ = 0; }
    // No surface is passed because `pointerAt` looks the surface up only on enter and otherwise
    // uses what it stored then.
    static void motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
        self(data)->pointerAt(nullptr, x, y, false);
    }
    static void button(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t button,
                       std::uint32_t state) {
        self(data)->inputSerial_ = serial;
        self(data)->button(button, state == WL_POINTER_BUTTON_STATE_PRESSED, serial);
    }
    // Wheel and axis messages are received and dropped, so no scroll events come out of this
    // backend.
    static void axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
    static void frame(void*, wl_pointer*) {}
    static void axisSource(void*, wl_pointer*, std::uint32_t) {}
    static void axisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
    static void axisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

    // The descriptor is closed whatever the format; `keymap` maps and unmaps it itself and keeps
    // no reference to it.
    static void keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) self(data)->keymap(fd, size);
        close(fd);
    }
    static void keyEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
        self(data)->focus(surface, true);
    }
    static void keyLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface) {
        self(data)->focus(surface, false);
    }
    static void key(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t key,
                    std::uint32_t state) {
        self(data)->inputSerial_ = serial;
        // The keyboard's codes are the kernel's; xkbcommon counts them from 8 as X does.
        self(data)->key(key + 8, state == WL_KEYBOARD_KEY_STATE_PRESSED);
    }
    // The compositor's group goes in as the locked layout, with depressed and latched layouts at
    // 0; before the first keymap there is no state, so the message is ignored.
    static void modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                          std::uint32_t locked, std::uint32_t group) {
        if (self(data)->state_) xkb_state_update_mask(self(data)->state_, depressed, latched, locked, 0, 0, group);
    }
    // A rate of 0 turns repeat off; `key` checks it before arming, and `repeatUntil` checks it
    // again in case it changes while a key is held.
    static void repeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
        self(data)->repeatRate_ = rate;
        self(data)->repeatDelay_ = delay;
    }
};

namespace {
const wl_seat_listener seatListener{.capabilities = WaylandInput::Events::capabilities,
                                    .name = WaylandInput::Events::name};
const wl_pointer_listener pointerListener{.enter = WaylandInput::Events::enter,
                                          .leave = WaylandInput::Events::leave,
                                          .motion = WaylandInput::Events::motion,
                                          .button = WaylandInput::Events::button,
                                          .axis = WaylandInput::Events::axis,
                                          .frame = WaylandInput::Events::frame,
                                          .axis_source = WaylandInput::Events::axisSource,
                                          .axis_stop = WaylandInput::Events::axisStop,
                                          .axis_discrete = WaylandInput::Events::axisDiscrete,
                                          .axis_value120 = nullptr};
const wl_keyboard_listener keyboardListener{.keymap = WaylandInput::Events::keymap,
                                            .enter = WaylandInput::Events::keyEnter,
                                            .leave = WaylandInput::Events::keyLeave,
                                            .key = WaylandInput::Events::key,
                                            .modifiers = WaylandInput::Events::modifiers,
                                            .repeat_info = WaylandInput::Events::repeatInfo};
}  // namespace

// Without a seat no listener is added, so no pointer or keyboard is ever bound and no input events
// are emitted.
WaylandInput::WaylandInput(WaylandConnection& connection, Locate locate, Emit emit, PressFrame pressFrame)
    : connection_(connection),
      locate_(std::move(locate)),
      emit_(std::move(emit)),
      pressFrame_(std::move(pressFrame)),
      context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {
    if (wl_seat* seat = connection.seat()) wl_seat_add_listener(seat, &seatListener, this);
}

// The proxies are released before the xkb objects; the context is unref'd unconditionally because
// the constructor always created it.
WaylandInput::~WaylandInput() {
    if (pointer_) wl_pointer_release(pointer_);
    if (keyboard_) wl_keyboard_release(keyboard_);
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

// The seat can repeat this message with different bits; each proxy is created at most once and
// released only when its capability goes away, and losing the keyboard also stops any repeat in
// progress.
void WaylandInput::capabilities(std::uint32_t caps) {
    const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
    const bool keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (pointer && !pointer_) {
        pointer_ = wl_seat_get_pointer(connection_.seat());
        wl_pointer_add_listener(pointer_, &pointerListener, this);
    } else if (!pointer && pointer_) {
        wl_pointer_release(pointer_);
        pointer_ = nullptr;
    }
    if (keyboard && !keyboard_) {
        keyboard_ = wl_seat_get_keyboard(connection_.seat());
        wl_keyboard_add_listener(keyboard_, &keyboardListener, this);
    } else if (!keyboard && keyboard_) {
        wl_keyboard_release(keyboard_);
        keyboard_ = nullptr;
        repeating_ = false;
    }
}

// Positions are surface points; the window's are the surface's scaled to its
// pixels and moved by its offset (the cover's other outputs lie beside the first).
void WaylandInput::pointerAt(wl_surface* surface, wl_fixed_t x, wl_fixed_t y, bool entered) {
    // A surface that `locate_` does not know leaves the window at 0, so every later motion on it
    // is ignored until the next enter.
    if (entered) {
        const std::optional<Target> target = locate_(surface);
        pointerWindow_ = target ? target->window : 0;
        pointerOffset_ = target ? target->offset : Point{};
        pointerScale_ = target ? target->scale : 1;
        pointerOnFrame_ = target && target->frame;
        if (pointer_ && target) cursor_.set(pointer_, enterSerial_, cursorHidden_, pointerScale_);
    }
    if (pointerWindow_ == 0) return;
    // Frame positions stay in raw surface points, truncated, with no scale or offset, because
    // `pressFrame_` receives them as frame pixels.
    if (pointerOnFrame_) {
        framePosition_ = Point{wl_fixed_to_int(x), wl_fixed_to_int(y)};
        return;
    }
    // For example, x = 10.5 points at scale 2 with offset.x 1920 gives 21 + 1920 = 1941; the
    // fixed-point value is scaled before truncation, so the half point is not lost.
    const Point at{wl_fixed_to_int(x * pointerScale_) + pointerOffset_.x,
                   wl_fixed_to_int(y * pointerScale_) + pointerOffset_.y};
    // Motion that lands on the same pixel is dropped, but an enter always emits, even at an
    // unchanged position.
    if (!entered && position_ == at) return;
    position_ = at;
    Event event;
    event.type = Event::Type::PointerMove;
    event.window = pointerWindow_;
    event.position = at;
    event.modifiers = modifiers();
    emit_(event);
}

void WaylandInput::button(std::uint32_t code, bool pressed, std::uint32_t serial) {
    // On the frame, only a left press reaches `pressFrame_`, carrying the press's serial; every
    // other frame button and every release is dropped.
    if (pointerOnFrame_) {
        if (pointerWindow_ != 0 && pressed && code == BTN_LEFT) pressFrame_(pointerWindow_, framePosition_, serial);
        return;
    }
    // Only left, middle and right map to buttons 1, 2 and 3; side buttons and others produce no
    // event.
    int number = 0;
    switch (code) {
        case BTN_LEFT: number = 1; break;
        case BTN_MIDDLE: number = 2; break;
        case BTN_RIGHT: number = 3; break;
        default: return;
    }
    // A button pressed before any position is known, such as when the pointer has been only on a
    // frame, is dropped.
    if (pointerWindow_ == 0 || !position_) return;
    Event event;
    event.type = pressed ? Event::Type::ButtonDown : Event::Type::ButtonUp;
    event.window = pointerWindow_;
    event.position = *position_;
    event.button = number;
    event.modifiers = modifiers();
    emit_(event);
}

// The pointer is hidden with a null cursor, which the compositor forgets as
// the pointer leaves: so again on every enter.
void WaylandInput::setCursorHidden(bool hidden) {
    cursorHidden_ = hidden;
    if (pointer_ && pointerWindow_ != 0) cursor_.set(pointer_, enterSerial_, hidden, pointerScale_);
}

// If compiling fails, the old keymap and state stay in use. A new state starts with no modifiers
// until the next modifiers message.
void WaylandInput::keymap(int fd, std::uint32_t size) {
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (text == MAP_FAILED) return;
    xkb_keymap* keymap = xkb_keymap_new_from_string(context_, static_cast<const char*>(text), XKB_KEYMAP_FORMAT_TEXT_V1,
                                                    XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (keymap == nullptr) return;
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    keymap_ = keymap;
    state_ = xkb_state_new(keymap);
    repeating_ = false;
}

// Repeat stops even for a surface that is not ours, while `keyboardWindow_` changes only for ours.
void WaylandInput::focus(wl_surface* surface, bool gained) {
    const std::optional<Target> target = locate_(surface);
    repeating_ = false;
    if (!target) return;
    keyboardWindow_ = gained ? target->window : 0;
    Event event;
    event.type = gained ? Event::Type::FocusGained : Event::Type::FocusLost;
    event.window = target->window;
    emit_(event);
}

// Effective modifiers include latched and locked ones as well as those held; only Shift, Control
// and Alt are reported.
Modifiers WaylandInput::modifiers() const {
    Modifiers held{};
    if (state_ == nullptr) return held;
    auto active = [&](const char* name) {
        return xkb_state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    if (active(XKB_MOD_NAME_SHIFT)) held |= Modifiers::Shift;
    if (active(XKB_MOD_NAME_CTRL)) held |= Modifiers::Control;
    if (active(XKB_MOD_NAME_ALT)) held |= Modifiers::Alt;
    return held;
}

// As on X: keypad keys follow Num Lock; every other key is named by its first
// level, or its second where the first names no virtual key.
Event WaylandInput::keyEvent(Event::Type type, xkb_keycode_t keycode) const {
    // `key` returns early when `keymap_` is null, and `keymap_` and `state_` are always set
    // together, so neither is null here.
    Event event;
    event.type = type;
    event.window = keyboardWindow_;
    // Only the low byte of the code is kept; for example, keycode 300 gives 44.
    event.scanCode = keycode & 0xFF;
    const xkb_keysym_t plain = symbolAtLevel(keymap_, keycode, 0);
    const xkb_keysym_t resolved = xkb_state_key_get_one_sym(state_, keycode);
    if (isKeypad(plain)) {
        event.key = virtualKeyOf(resolved);
    } else {
        event.key = virtualKeyOf(plain);
        if (event.key == 0) event.key = virtualKeyOf(symbolAtLevel(keymap_, keycode, 1));
    }
    event.modifiers = modifiers() | modifierOfKey(event.key);
    if (type == Event::Type::KeyDown) {
        // Repeats also go through here as KeyDown, so each repeat carries the typed text again.
        event.text = typedCharacter(resolved, xkb_state_key_get_utf32(state_, keycode), event.modifiers);
    }
    return event;
}

void WaylandInput::key(xkb_keycode_t keycode, bool pressed) {
    if (keymap_ == nullptr || keyboardWindow_ == 0) return;
    emit_(keyEvent(pressed ? Event::Type::KeyDown : Event::Type::KeyUp, keycode));
    // A newer repeating press replaces the key being repeated; releasing any key other than the
    // repeated one leaves the repeat running.
    if (pressed && repeatRate_ > 0 && xkb_keymap_key_repeats(keymap_, keycode)) {
        repeating_ = true;
        repeatKey_ = keycode;
        // For example, with a 600 ms delay and a current time of 5,000,000 µs, the first repeat
        // falls due at 5,600,000 µs.
        nextRepeat_ = monotonicMicros() + static_cast<std::uint64_t>(repeatDelay_) * 1000;
    } else if (!pressed && repeating_ && keycode == repeatKey_) {
        repeating_ = false;
    }
}

// A program held up for a while repeats the key once, not for every interval it missed.
void WaylandInput::repeatUntil(std::uint64_t now) {
    if (repeatRate_ <= 0) repeating_ = false;  // the compositor may turn repeating off meanwhile
    if (!repeating_) return;
    // For example, a rate of 25 gives 40,000 µs; rates above a million would divide to 0, so the
    // interval is kept at least 1.
    const std::uint64_t interval = std::max<std::uint64_t>(1, 1'000'000 / static_cast<std::uint64_t>(repeatRate_));
    // With nextRepeat 1,000,000, interval 40,000 and now 1,200,000, 1,040,000 < now, so the time
    // is reset to now and exactly one repeat is sent; with now 1,030,000, one repeat is sent and
    // the next falls at 1,040,000.
    if (nextRepeat_ + interval < now) nextRepeat_ = now;
    // The window is checked here so that no repeats are sent while no window of ours holds the
    // keyboard, even though the key stays armed.
    while (repeating_ && keyboardWindow_ != 0 && nextRepeat_ <= now) {
        Event event = keyEvent(Event::Type::KeyDown, repeatKey_);
        event.repeat = true;
        emit_(event);
        nextRepeat_ += interval;
    }
}

}  // namespace display::wayland
