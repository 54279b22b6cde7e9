/*
 * Drives display events through the in-memory display and checks the window messages they become
 * for a recording window. Each test starts from the fixture's fresh message system with one window
 * at kBounds, shown, focused and with its resulting input drained. Events come either from the
 * display's pointer, button and key calls or from deliver with a hand-made event. Queued messages
 * are read back with PeekMessage, leaving out WM_PAINT, while sent ones such as WM_CLOSE and
 * WM_ACTIVATE are read from the window procedure's log.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "HeadlessFixture.h"
#include "MessageRecorder.h"
#include "display/Keys.h"
#include "winapi/Input.h"
#include "winapi/MessageQueue.h"
#include "winapi/Messages.h"
#include "winapi/Window.h"

namespace {

using Type = display::Event::Type;

constexpr display::Rect kBounds{100, 50, 200, 100};

class InputTest : public HeadlessFixture {
protected:
    InputTest() {
        WindowProcLog().clear();
        display::WindowSpec spec;
        spec.bounds = kBounds;
        hwnd = CreateRecordingWindow(&spec);
        surface = GetWindowSurface(hwnd);
        screen->showWindow(surface);
        screen->focusWindow(surface);
        // Drains what showing and focusing queued, so each test starts with an empty queue.
        TakeInput();
    }

    // The input messages waiting, without the WM_PAINT of a window coming on screen.
    std::vector<MSG> TakeInput() {
        std::vector<MSG> taken;
        MSG msg;
        while (PeekMessage(msg))
            if (msg.message != WM_PAINT) taken.push_back(msg);
        return taken;
    }

    // Expects exactly one message; with none it returns an empty MSG so the checks that follow
    // fail instead of reading past the vector.
    MSG TakeOne() {
        std::vector<MSG> taken = TakeInput();
        EXPECT_EQ(taken.size(), 1u);
        return taken.empty() ? MSG{} : taken[0];
    }

    display::Event EventFor(Type type) const {
        display::Event event;
        event.type = type;
        event.window = surface;
        return event;
    }

    HWND hwnd = 0;
    display::WindowId surface = 0;
};

TEST_F(InputTest, PointerMovesBecomeMouseMovesWithClientPositionsAsSixteenBitWords) {
    screen->grabInput(surface);  // so that positions outside the window still reach it
    // Client position is screen minus (100,50), written as a 16-bit word: (90,40) gives -10,
    // stored as 0xFFF6, and (-32668,32817) gives -32768 and 32767, the ends of the signed range.
    const struct {
        display::Point screen;
        WORD x, y;
    } cases[] = {
        {{110, 70}, 10, 20},
        {{100, 50}, 0, 0},
        {{299, 149}, 199, 99},
        {{90, 40}, 0xFFF6, 0xFFF6},
        {{1000, 40}, 900, 0xFFF6},
        {{0, 0}, 0xFF9C, 0xFFCE},
        {{-32668, 32817}, 0x8000, 0x7FFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "," << c.screen.y);
        screen->movePointer(c.screen);
        const MSG msg = TakeOne();
        EXPECT_EQ(msg.message, WM_MOUSEMOVE);
        EXPECT_EQ(msg.hwnd, hwnd);
        EXPECT_EQ(LOWORD(static_cast<DWORD>(msg.lParam)), c.x);
        EXPECT_EQ(HIWORD(static_cast<DWORD>(msg.lParam)), c.y);
        // The message's point is the screen position cut to signed 16 bits, so 32817 reads as
        // -32719.
        EXPECT_EQ(msg.pt.x, static_cast<std::int16_t>(c.screen.x));
        EXPECT_EQ(msg.pt.y, static_cast<std::int16_t>(c.screen.y));
    }
}

// A second quick press of the same button at the same place is a double
// click, whichever backend reported the presses.
TEST_F(InputTest, ButtonsBecomeTheirOwnMessages) {
    // Buttons 1, 3 and 2 stand for left, right and middle; two presses at (7,9) with no time
    // between give down, up, double click, up.
    const struct {
        int button;
        UINT down, up, doubleClick;
    } cases[] = {
        {1, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK},
        {3, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK},
        {2, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "button " << c.button);
        std::vector<UINT> seen;
        for (Type type : {Type::ButtonDown, Type::ButtonUp, Type::ButtonDown, Type::ButtonUp}) {
            display::Event event = EventFor(type);
            event.button = c.button;
            event.position = display::Point{7, 9};
            screen->deliver(event);
            const MSG msg = TakeOne();
            EXPECT_EQ(msg.hwnd, hwnd);
            EXPECT_EQ(msg.lParam, MAKELPARAM(7, 9));
            seen.push_back(msg.message);
        }
        EXPECT_EQ(seen, (std::vector<UINT>{c.down, c.up, c.doubleClick, c.up}));
        // Lets a second pass on the display's clock before the next case, so its first press is
        // not taken as the second of a click.
        screen->waitForEvent(screen->monotonicMicros() + 1'000'000);  // the next case starts afresh
    }
}

// The second press must come within half a second of the first, by the
// display's clock when the loop takes each press.
TEST_F(InputTest, ASlowSecondPressIsASingleClick) {
    // A pause of exactly 500,000 microseconds still makes a double click; 1,000 more makes the
    // second press a plain one.
    const struct {
        std::uint64_t pauseMicros;
        UINT second;
    } cases[] = {{500'000, WM_LBUTTONDBLCLK}, {501'000, WM_LBUTTONDOWN}};
    // The move into the window is drained first so that click sees only button messages.
    screen->movePointer(display::Point{110, 60});
    TakeInput();
    const auto click = [&] {
        screen->pressButton(1);
        screen->releaseButton(1);
        std::vector<UINT> seen;
        for (const MSG& msg : TakeInput()) seen.push_back(msg.message);
        return seen;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pause " << c.pauseMicros);
        EXPECT_EQ(click(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
        screen->waitForEvent(screen->monotonicMicros() + c.pauseMicros);
        EXPECT_EQ(click(), (std::vector<UINT>{c.second, WM_LBUTTONUP}));
        screen->waitForEvent(screen->monotonicMicros() + 1'000'000);
    }
}

TEST_F(InputTest, MouseMessagesCarryTheButtonsHeldAndTheShiftKeys) {
    screen->movePointer(display::Point{110, 60});
    screen->pressButton(1);
    screen->pressButton(3);
    display::Event move = EventFor(Type::PointerMove);
    move.modifiers = display::Modifiers::Shift | display::Modifiers::Control;
    screen->deliver(move);
    screen->releaseButton(1);
    screen->movePointer(display::Point{111, 60});

    std::vector<std::pair<UINT, WPARAM>> seen;
    for (const MSG& msg : TakeInput()) seen.emplace_back(msg.message, msg.wParam);
    // The button just pressed already counts as held, the one just released no longer does, and
    // Shift and Control come only with the event that carried them: the last move has neither.
    EXPECT_EQ(seen, (std::vector<std::pair<UINT, WPARAM>>{
                        {WM_MOUSEMOVE, 0},
                        {WM_LBUTTONDOWN, MK_LBUTTON},
                        {WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON},
                        {WM_MOUSEMOVE, MK_LBUTTON | MK_RBUTTON | MK_SHIFT | MK_CONTROL},
                        {WM_LBUTTONUP, MK_RBUTTON},
                        {WM_MOUSEMOVE, MK_RBUTTON},
                    }));
}

// Alt combinations and F10 are the system's keys: the saver must not take
// them for the user's return.
TEST_F(InputTest, KeysBecomeKeyOrSystemKeyMessages) {
    // Alt with any key, and F10 alone, give system-key messages; F4 and Escape without Alt are
    // ordinary keys.
    const struct {
        unsigned key;
        display::Modifiers modifiers;
        UINT down, up;
    } cases[] = {
        {'A', display::Modifiers{}, WM_KEYDOWN, WM_KEYUP},
        {'A', display::Modifiers::Shift | display::Modifiers::Control, WM_KEYDOWN, WM_KEYUP},
        {'A', display::Modifiers::Alt, WM_SYSKEYDOWN, WM_SYSKEYUP},
        {display::vk::Menu, display::Modifiers::Alt, WM_SYSKEYDOWN, WM_SYSKEYUP},
        {display::vk::F10, display::Modifiers{}, WM_SYSKEYDOWN, WM_SYSKEYUP},
        {display::vk::F4, display::Modifiers::Alt, WM_SYSKEYDOWN, WM_SYSKEYUP},
        {display::vk::F4, display::Modifiers{}, WM_KEYDOWN, WM_KEYUP},
        {display::vk::Escape, display::Modifiers{}, WM_KEYDOWN, WM_KEYUP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " modifiers " << static_cast<unsigned>(c.modifiers));
        screen->pressKey(c.key, c.modifiers);
        screen->releaseKey(c.key, c.modifiers);
        const std::vector<MSG> taken = TakeInput();
        ASSERT_EQ(taken.size(), 2u);
        const bool alt = has(c.modifiers, display::Modifiers::Alt);
        // The expected lParam has a repeat count of 1, the key's low byte as scan code from bit
        // 16, KF_ALTDOWN when Alt is held, and on release KF_REPEAT and KF_UP as well.
        const DWORD scan = DWORD{c.key & 0xFF} << 16;
        EXPECT_EQ(taken[0].message, c.down);
        EXPECT_EQ(taken[0].wParam, c.key);
        EXPECT_EQ(static_cast<DWORD>(taken[0].lParam), 1 | scan | (alt ? KF_ALTDOWN : 0));
        EXPECT_EQ(taken[1].message, c.up);
        EXPECT_EQ(taken[1].wParam, c.key);
        EXPECT_EQ(static_cast<DWORD>(taken[1].lParam), 1 | scan | (alt ? KF_ALTDOWN : 0) | KF_REPEAT | KF_UP);
    }
}

TEST_F(InputTest, AnAutoRepeatedKeyWasDownBefore) {
    // The last argument marks the press as an automatic repeat, which must set KF_REPEAT on the
    // key-down message.
    screen->pressKey('A', display::Modifiers{}, U'a', true);
    const MSG msg = TakeOne();
    EXPECT_EQ(msg.message, WM_KEYDOWN);
    EXPECT_NE(static_cast<DWORD>(msg.lParam) & KF_REPEAT, 0u);
}

TEST_F(InputTest, TheCloseCommandIsSentAndNeverQueued) {
    // A close request reaches the window procedure directly: the queue stays empty while the log
    // holds one WM_CLOSE for hwnd.
    screen->deliver(EventFor(Type::CloseRequest));
    MSG msg;
    EXPECT_FALSE(PeekMessage(msg));
    EXPECT_EQ(Deliveries(WindowProcLog()), (std::vector<Delivery>{{WM_CLOSE, hwnd}}));
}

TEST_F(InputTest, FocusChangesAreSentAsActivation) {
    display::WindowSpec spec;
    spec.bounds = display::Rect{0, 0, 50, 50};
    const HWND second = CreateRecordingWindow(&spec);
    const display::WindowId secondSurface = GetWindowSurface(second);
    // The second window is never shown or focused. Repeating a gain for the active window, or a
    // loss for one that is not active, sends nothing; moving focus deactivates the old window with
    // the new one as lParam, then activates the new one with the old.
    const struct {
        display::WindowId surface;
        Type type;
    } events[] = {
        {surface, Type::FocusGained},       {surface, Type::FocusGained},  // already active: nothing is sent
        {secondSurface, Type::FocusGained}, {surface, Type::FocusLost},    // not the active window: nothing is sent
        {secondSurface, Type::FocusLost},
    };
    for (const auto& e : events) {
        display::Event event;
        event.type = e.type;
        event.window = e.surface;
        screen->deliver(event);
    }
    MSG msg;
    EXPECT_FALSE(PeekMessage(msg));

    struct Activation {
        HWND hwnd;
        WPARAM state;
        HWND other;
        bool operator==(const Activation&) const = default;
    };
    std::vector<Activation> activations;
    for (const MSG& m : WindowProcLog()) {
        // Only activations are expected in the log; any other message stops the test here.
        ASSERT_EQ(m.message, WM_ACTIVATE);
        activations.push_back(Activation{m.hwnd, m.wParam, static_cast<HWND>(m.lParam)});
    }
    EXPECT_EQ(
        activations,
        (std::vector<Activation>{
            {hwnd, WA_ACTIVE, 0}, {hwnd, WA_INACTIVE, second}, {second, WA_ACTIVE, hwnd}, {second, WA_INACTIVE, 0}}));
    EXPECT_EQ(GetActiveWindow(), 0);
}

TEST_F(InputTest, EventsForWindowsTheProgramDoesNotKnowAreDropped) {
    display::Event event = EventFor(Type::KeyDown);
    // No window the program made has surface 999, so neither the queued key nor the sent close
    // reaches anything.
    event.window = 999;
    screen->deliver(event);
    event.type = Type::CloseRequest;
    screen->deliver(event);
    MSG msg;
    EXPECT_FALSE(PeekMessage(msg));
    EXPECT_TRUE(WindowProcLog().empty());
}

}  // namespace
