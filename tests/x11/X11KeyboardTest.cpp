#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <thread>
#include <vector>

#include "X11Fixture.h"
#include "display/Keys.h"

using namespace std::chrono_literals;
using display::Event;
namespace vk = display::vk;

class X11KeyboardTest : public X11Fixture {
protected:
    X11KeyboardTest() : window(showBorderless({0, 0, 100, 100}, 0)) {
        screen->focusWindow(window);
        screen->flush();
        awaitEvent([&](const Event& e) { return e.type == display::Event::Type::FocusGained; });
    }

    // Presses `keysym` while `held` keys are down and returns the events of
    // `keysym` itself: its KeyDown and its KeyUp.
    std::vector<Event> typeKey(KeySym keysym, const std::vector<KeySym>& held = {}) {
        for (KeySym k : held) probe.key(k, true);
        probe.key(keysym, true);
        probe.key(keysym, false);
        for (auto k = held.rbegin(); k != held.rend(); ++k) probe.key(*k, false);
        const unsigned code = XKeysymToKeycode(probe.get(), keysym);
        std::vector<Event> events;
        for (const Event& e : eventsDuring(150ms)) {
            if (e.scanCode == code) events.push_back(e);
        }
        return events;
    }

    display::WindowId window;
};

namespace {
struct KeyCase {
    std::vector<KeySym> held;
    KeySym keysym;
    unsigned key;
    display::Modifiers modifiers;
    char32_t text;
};
void PrintTo(const KeyCase& c, std::ostream* os) {
    for (KeySym k : c.held) *os << XKeysymToString(k) << "+";
    *os << XKeysymToString(c.keysym);
}
}  // namespace

class X11KeyboardKeyTest : public X11KeyboardTest, public ::testing::WithParamInterface<KeyCase> {};

// The message layer makes WM_KEYDOWN or WM_SYSKEYDOWN (Alt held, or F10) and
// WM_CHAR from these: the virtual key ignores Shift, the text follows it.
TEST_P(X11KeyboardKeyTest, KeyArrivesWithItsVirtualKeyModifiersAndText) {
    const KeyCase& c = GetParam();
    const auto events = typeKey(c.keysym, c.held);
    ASSERT_EQ(events.size(), 2u);
    const Event& down = events[0];
    EXPECT_EQ(down.type, Event::Type::KeyDown);
    EXPECT_EQ(down.window, window);
    EXPECT_EQ(down.key, c.key);
    EXPECT_EQ(down.modifiers, c.modifiers);
    EXPECT_EQ(down.text, c.text);
    EXPECT_EQ(down.scanCode, XKeysymToKeycode(probe.get(), c.keysym));
    EXPECT_FALSE(down.repeat);
    EXPECT_EQ(events[1].type, Event::Type::KeyUp);
    EXPECT_EQ(events[1].key, c.key);
    EXPECT_EQ(events[1].modifiers, c.modifiers);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, X11KeyboardKeyTest,
    ::testing::Values(
        KeyCase{{}, XK_a, 'A', display::Modifiers{}, U'a'},
        KeyCase{{XK_Shift_L}, XK_a, 'A', display::Modifiers::Shift, U'A'},
        KeyCase{{XK_Alt_L}, XK_a, 'A', display::Modifiers::Alt, U'a'},
        KeyCase{{XK_Control_L}, XK_a, 'A', display::Modifiers::Control, 0x01},
        KeyCase{{XK_Control_L, XK_Alt_L}, XK_x, 'X', display::Modifiers::Control | display::Modifiers::Alt, 0x18},
        KeyCase{{XK_Shift_L}, XK_1, '1', display::Modifiers::Shift, U'!'},
        KeyCase{{}, XK_F10, vk::F10, display::Modifiers{}, 0},
        KeyCase{{XK_Alt_L}, XK_F4, vk::F4, display::Modifiers::Alt, 0},
        KeyCase{{}, XK_Return, vk::Return, display::Modifiers{}, U'\r'},
        KeyCase{{}, XK_KP_Enter, vk::Return, display::Modifiers{}, U'\r'},
        KeyCase{{}, XK_Escape, vk::Escape, display::Modifiers{}, 0x1B},
        KeyCase{{}, XK_BackSpace, vk::Back, display::Modifiers{}, 0x08},
        KeyCase{{XK_Control_L}, XK_BackSpace, vk::Back, display::Modifiers::Control, 0x7F},
        KeyCase{{}, XK_Delete, vk::Delete, display::Modifiers{}, 0},
        KeyCase{{}, XK_Left, vk::Left, display::Modifiers{}, 0},
        KeyCase{{XK_Shift_L}, XK_Tab, vk::Tab, display::Modifiers::Shift, U'\t'},
        // A modifier key carries its own modifier while it is down.
        KeyCase{{}, XK_Alt_L, vk::Menu, display::Modifiers::Alt, 0},
        KeyCase{{}, XK_Shift_R, vk::Shift, display::Modifiers::Shift, 0},
        // Num Lock is off: the keypad's 1 is End.
        KeyCase{{}, XK_KP_End, vk::End, display::Modifiers{}, 0}));

TEST_F(X11KeyboardTest, KeypadDigitsNeedNumLock) {
    probe.key(XK_Num_Lock, true);
    probe.key(XK_Num_Lock, false);
    const auto events = typeKey(XK_KP_End);
    probe.key(XK_Num_Lock, true);
    probe.key(XK_Num_Lock, false);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].key, vk::Numpad0 + 1);
    EXPECT_EQ(events[0].text, U'1');
}

// A held key repeats as further KeyDowns with no KeyUp between them, the
// first one not marked as a repeat.
TEST_F(X11KeyboardTest, HeldKeyRepeatsWithoutReleases) {
    const unsigned code = XKeysymToKeycode(probe.get(), XK_x);
    probe.key(XK_x, true);
    std::this_thread::sleep_for(1s);
    probe.key(XK_x, false);
    std::vector<Event> events;
    for (const Event& e : eventsDuring(150ms)) {
        if (e.scanCode == code) events.push_back(e);
    }
    ASSERT_GE(events.size(), 4u) << "the server repeats a held key after 660 ms, 25 times a second";
    EXPECT_FALSE(events.front().repeat);
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].type, Event::Type::KeyDown) << i;
        EXPECT_EQ(events[i].repeat, i > 0) << i;
    }
    EXPECT_EQ(events.back().type, Event::Type::KeyUp);
    EXPECT_EQ(typeKey(XK_x).front().repeat, false) << "the release ended the repeat";
}

// A box that takes the focus while a key is held (the Enter that made an
// error) must see the key's repeats as repeats; a key released while the
// focus was elsewhere is a fresh press when it comes again.
TEST_F(X11KeyboardTest, TheFocusMovingOnKeepsHeldKeysAndForgetsReleasedOnes) {
    const unsigned code = XKeysymToKeycode(probe.get(), XK_x);
    probe.key(XK_x, true);
    ASSERT_TRUE(awaitEvent([&](const Event& e) { return e.type == Event::Type::KeyDown && e.scanCode == code; }));
    const display::WindowId box = showBorderless({200, 0, 100, 100}, 0);
    screen->focusWindow(box);
    screen->flush();
    ASSERT_TRUE(awaitEvent([&](const Event& e) { return e.type == Event::Type::FocusGained && e.window == box; }));
    std::this_thread::sleep_for(1s);
    probe.key(XK_x, false);
    std::vector<Event> downs;
    for (const Event& e : eventsDuring(150ms)) {
        if (e.scanCode == code && e.type == Event::Type::KeyDown) downs.push_back(e);
    }
    ASSERT_FALSE(downs.empty()) << "the server repeats a held key after 660 ms";
    for (const Event& e : downs) EXPECT_TRUE(e.repeat);

    probe.key(XK_x, true);  // to the box
    ASSERT_TRUE(awaitEvent([&](const Event& e) { return e.type == Event::Type::KeyDown && e.scanCode == code; }));
    const Window other = XCreateSimpleWindow(probe.get(), probe.root(), 400, 0, 50, 50, 0, 0, 0);
    XMapWindow(probe.get(), other);
    probe.sync();
    XSetInputFocus(probe.get(), other, RevertToParent, CurrentTime);
    probe.sync();
    probe.key(XK_x, false);  // another program has the keys: the release never reaches us
    screen->focusWindow(window);
    screen->flush();
    ASSERT_TRUE(awaitEvent([&](const Event& e) { return e.type == Event::Type::FocusGained && e.window == window; }));
    XDestroyWindow(probe.get(), other);
    probe.sync();
    EXPECT_FALSE(typeKey(XK_x).front().repeat);
}
