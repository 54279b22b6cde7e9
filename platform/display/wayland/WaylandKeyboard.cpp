/*
 * Turns the seat's keyboard into the program's key and focus events and hands them to `emit_`. The
 * owner calls `attach` as the seat gains or loses a keyboard, and the static trampolines in
 * `Events` then feed keymap, focus, key and modifier messages to the private members. Keys are
 * named through xkbcommon, and repeat timing is left to `repeat_`, which `repeatUntil` drains.
 * When a cover loses focus, that is recorded so that `closeForsakenCover`, called after each
 * reading, can ask for the cover to close.
 */
#include "display/wayland/WaylandKeyboard.h"

#include <sys/mman.h>
#include <unistd.h>

#include "display/Clock.h"
#include "display/KeysymMap.h"

namespace display::wayland {

namespace {

// The keypad's keysyms, which follow Num Lock.
bool isKeypad(xkb_keysym_t keysym) { return keysym >= XKB_KEY_KP_Space && keysym <= XKB_KEY_KP_Equal; }

xkb_keysym_t symbolAtLevel(xkb_keymap* keymap, xkb_keycode_t keycode, xkb_level_index_t level) {
    const xkb_keysym_t* syms = nullptr;
    return xkb_keymap_key_get_syms_by_level(keymap, keycode, 0, level, &syms) > 0 ? syms[0] : XKB_KEY_NoSymbol;
}

}  // namespace

// `data` is the WaylandKeyboard that `attach` registered as the listener's user data.
struct WaylandKeyboard::Events {
    static WaylandKeyboard* self(void* data) { return static_cast<WaylandKeyboard*>(data); }

    static void keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) self(data)->keymap(fd, size);
        close(fd);
    }
    static void enter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
        self(data)->focus(surface, true);
    }
    static void leave(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface) {
        self(data)->focus(surface, false);
    }
    // The keyboard's codes are the kernel's; xkbcommon counts them from 8 as X does.
    static void key(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t key,
                    std::uint32_t state) {
        // The serial goes along with the key so that `key` can record it even when it emits
        // nothing.
        self(data)->key(serial, key + 8, state == WL_KEYBOARD_KEY_STATE_PRESSED);
    }
    static void modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                          std::uint32_t locked, std::uint32_t group) {
        if (self(data)->state_) xkb_state_update_mask(self(data)->state_, depressed, latched, locked, 0, 0, group);
    }
    // Rate and delay are left entirely to `repeat_`; this class does no timing itself.
    static void repeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
        self(data)->repeat_.setTiming(rate, delay);
    }
};

namespace {
const wl_keyboard_listener keyboardListener{.keymap = WaylandKeyboard::Events::keymap,
                                            .enter = WaylandKeyboard::Events::enter,
                                            .leave = WaylandKeyboard::Events::leave,
                                            .key = WaylandKeyboard::Events::key,
                                            .modifiers = WaylandKeyboard::Events::modifiers,
                                            .repeat_info = WaylandKeyboard::Events::repeatInfo};
}  // namespace

// `inputSerial` is held by reference, so the variable it refers to must outlive this keyboard.
WaylandKeyboard::WaylandKeyboard(LocateTarget locate, EmitEvent emit, std::uint32_t& inputSerial)
    : locate_(std::move(locate)),
      emit_(std::move(emit)),
      inputSerial_(inputSerial),
      context_(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

WaylandKeyboard::~WaylandKeyboard() {
    // `attach(nullptr)` releases any bound keyboard and stops repeat before the xkb objects are
    // dropped.
    attach(nullptr);
    if (state_) xkb_state_unref(state_);
    if (keymap_) xkb_keymap_unref(keymap_);
    xkb_context_unref(context_);
}

// The old proxy is released before the new one is taken, so at most one listener ever points at
// this object.
void WaylandKeyboard::attach(wl_keyboard* keyboard) {
    if (keyboard_) wl_keyboard_release(keyboard_);
    keyboard_ = keyboard;
    if (keyboard_) wl_keyboard_add_listener(keyboard_, &keyboardListener, this);
    else repeat_.stop();
}

// If compiling fails, the old keymap and state stay in use; a new state starts with no modifiers
// until the next modifiers message.
void WaylandKeyboard::keymap(int fd, std::uint32_t size) {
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
    repeat_.stop();
}

void WaylandKeyboard::focus(wl_surface* surface, bool gained) {
    const std::optional<InputTarget> target = locate_(surface);
    repeat_.stop();
    if (!target) return;
    window_ = gained ? target->window : 0;
    Event event;
    event.type = gained ? Event::Type::FocusGained : Event::Type::FocusLost;
    event.window = target->window;
    emit_(event);
    // For example, if cover window 5 loses focus, `coverLeft_` becomes 5. Gaining focus on any
    // cover surface clears it, while gaining focus on an ordinary window leaves it for
    // `closeForsakenCover` to act on.
    if (target->cover) coverLeft_ = gained ? 0 : target->window;
}

// A cover that lost the keyboard and got it back on none of its surfaces in
// the same reading has lost it to another program: keys now go to another
// window, behind the cover or over it, and the saver ends so that the user
// sees where they go.
void WaylandKeyboard::closeForsakenCover() {
    // This returns early if nothing was left, or if the keyboard came back to the same window
    // during the same reading.
    if (coverLeft_ == 0 || window_ == coverLeft_) return;
    Event close;
    close.type = Event::Type::CloseRequest;
    close.window = coverLeft_;
    // It is cleared before `emit_` so that a close request goes out once per loss.
    coverLeft_ = 0;
    emit_(close);
}

Modifiers WaylandKeyboard::modifiers() const {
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
Event WaylandKeyboard::keyEvent(Event::Type type, xkb_keycode_t keycode) const {
    Event event;
    event.type = type;
    event.window = window_;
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
        event.text = typedCharacter(resolved, xkb_state_key_get_utf32(state_, keycode), event.modifiers);
    }
    return event;
}

void WaylandKeyboard::key(std::uint32_t serial, xkb_keycode_t keycode, bool pressed) {
    // The serial is stored before the checks below, so it tracks every key event, including ones
    // that are not delivered.
    inputSerial_ = serial;
    if (keymap_ == nullptr || window_ == 0) return;
    emit_(keyEvent(pressed ? Event::Type::KeyDown : Event::Type::KeyUp, keycode));
    // Unlike the press path, a release goes to `repeat_` for any key; `repeat_` decides whether it
    // ends the repeat.
    if (pressed && xkb_keymap_key_repeats(keymap_, keycode)) repeat_.press(keycode, monotonicMicros());
    else if (!pressed) repeat_.release(keycode);
}

void WaylandKeyboard::repeatUntil(std::uint64_t now) {
    // `due(now)` is called before the window check, so the count for this time is taken whether or
    // not any events are sent.
    const int due = repeat_.due(now);
    if (window_ == 0) return;
    for (int i = due; i > 0; --i) {
        Event event = keyEvent(Event::Type::KeyDown, repeat_.key());
        event.repeat = true;
        emit_(event);
    }
}

}  // namespace display::wayland
