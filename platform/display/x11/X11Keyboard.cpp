#include "display/x11/X11Keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include "display/Keys.h"
#include "display/KeysymMap.h"
#include "display/x11/Modifiers.h"

namespace display::x11 {

namespace {

// The first code point of the input method's UTF-8, which is well formed.
char32_t firstCodePoint(const unsigned char* s, int length) {
    if (length <= 0) return 0;
    if (s[0] < 0x80) return s[0];
    const int extra = s[0] >= 0xF0 ? 3 : s[0] >= 0xE0 ? 2 : 1;
    if (length <= extra) return 0;
    char32_t c = s[0] & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) c = c << 6 | (s[i] & 0x3F);
    return c;
}

struct Typed {
    KeySym keysym = NoSymbol;
    char32_t text = 0;
};

Typed lookUpUtf8(XIC inputContext, XKeyEvent& event) {
    unsigned char buffer[32] = {};
    Typed result;
    Status status = 0;
    const int length = Xutf8LookupString(inputContext, &event, reinterpret_cast<char*>(buffer), sizeof buffer - 1,
                                         &result.keysym, &status);
    if (status == XLookupChars || status == XLookupBoth) result.text = firstCodePoint(buffer, length);
    return result;
}

// Without an input method (a locale Xlib does not know) the server's Latin-1 is all there is.
Typed lookUpLatin1(XKeyEvent& event) {
    char buffer[2] = {};
    Typed result;
    if (XLookupString(&event, buffer, 1, &result.keysym, nullptr) == 1) {
        result.text = static_cast<unsigned char>(buffer[0]);
    }
    return result;
}

}  // namespace

// The local input method ("none") turns keys into UTF-8 in any locale without
// depending on an input method server that could stall the saver.
X11Keyboard::X11Keyboard(X11Connection& connection) : connection_(connection) {
    Bool detectable = False;
    XkbSetDetectableAutoRepeat(connection.get(), True, &detectable);
    XSetLocaleModifiers("@im=none");
    inputMethod_ = XOpenIM(connection.get(), nullptr, nullptr, nullptr);
    if (inputMethod_) {
        inputContext_ = XCreateIC(inputMethod_, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, nullptr);
    }
}

X11Keyboard::~X11Keyboard() {
    if (inputContext_) XDestroyIC(inputContext_);
    if (inputMethod_) XCloseIM(inputMethod_);
}

// The modifiers are those in force while the key is down, so pressing and
// releasing Alt itself both carry Alt, as the original system reported them.
Event X11Keyboard::translate(XKeyEvent& event) {
    Event result;
    const bool press = event.type == KeyPress;
    result.type = press ? Event::Type::KeyDown : Event::Type::KeyUp;
    result.window = static_cast<WindowId>(event.window);
    result.key = virtualKey(event);
    result.scanCode = event.keycode;
    result.modifiers = modifiersOf(event.state) | modifierOfKey(result.key);
    if (press) {
        result.repeat = keysDown_.press(event.keycode);
        result.text = typed(event, result.modifiers);
    } else {
        keysDown_.release(event.keycode);
    }
    return result;
}

// Keypad keys follow Num Lock (KP_1 or KP_End); every other key is named by its
// unshifted symbol in the first group, so Shift+1 is still '1' and a second
// layout's letters are still 'A'..'Z'. Keys whose first level names no virtual
// key (digits on some European layouts) are tried on their second level.
unsigned X11Keyboard::virtualKey(const XKeyEvent& event) {
    const auto keycode = static_cast<KeyCode>(event.keycode);
    const KeySym plain = XkbKeycodeToKeysym(connection_.get(), keycode, 0, 0);
    if (IsKeypadKey(plain)) {
        KeySym resolved = NoSymbol;
        unsigned consumed = 0;
        XkbLookupKeySym(connection_.get(), keycode, event.state, &consumed, &resolved);
        return virtualKeyOf(resolved);
    }
    const unsigned key = virtualKeyOf(plain);
    return key ? key : virtualKeyOf(XkbKeycodeToKeysym(connection_.get(), keycode, 0, 1));
}

char32_t X11Keyboard::typed(XKeyEvent& event, Modifiers modifiers) {
    const Typed result = inputContext_ ? lookUpUtf8(inputContext_, event) : lookUpLatin1(event);
    return typedCharacter(static_cast<std::uint32_t>(result.keysym), result.text, modifiers);
}

}  // namespace display::x11
