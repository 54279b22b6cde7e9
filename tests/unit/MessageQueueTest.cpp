/*
 * Checks the emulated message queue on a headless screen: key events turned into key and character
 * messages through PeekMessage and TranslateMessage, PostQuitMessage, SendMessage, DispatchMessage
 * and the time a message carries. The fixture makes one focused window whose procedure appends
 * each message it gets to the shared WindowProcLog, and tests compare that log, or the messages
 * taken, with tables of expected deliveries.
 */
#include <gtest/gtest.h>

#include <vector>

#include "HeadlessFixture.h"
#include "MessageRecorder.h"
#include "display/Keys.h"
#include "winapi/MessageQueue.h"
#include "winapi/Messages.h"
#include "winapi/Window.h"

namespace {

class MessageQueueTest : public HeadlessFixture {
protected:
    MessageQueueTest() {
        // The log is a static shared by every test, so it is emptied before each one.
        WindowProcLog().clear();
        display::WindowSpec spec;
        spec.bounds = display::Rect{0, 0, 100, 100};
        hwnd = CreateRecordingWindow(&spec);
        // Focus makes the key events the screen produces go to this window.
        screen->focusWindow(GetWindowSurface(hwnd));
    }

    // Takes every message as the application's loop does, translating each.
    std::vector<MSG> TakeAllTranslated() {
        std::vector<MSG> taken;
        MSG msg;
        while (PeekMessage(msg)) {
            taken.push_back(msg);
            TranslateMessage(msg);
        }
        return taken;
    }

    HWND hwnd = 0;
};

TEST_F(MessageQueueTest, TheTypedCharacterIsTheNextMessageAfterItsKeyDown) {
    // The Alt row expects the SYS forms for the first key only, since the Shift key is typed
    // without modifiers; the row with text 0 expects no character message.
    const struct {
        display::Modifiers modifiers;
        char32_t text;
        std::vector<UINT> expected;
        WPARAM character;
    } cases[] = {
        {display::Modifiers{}, U'a', {WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_KEYUP}, 'a'},
        {display::Modifiers::Shift, U'A', {WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_KEYUP}, 'A'},
        {display::Modifiers::Alt, U'a', {WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_KEYDOWN, WM_KEYUP}, 'a'},
        {display::Modifiers{}, U'\u00E9', {WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_KEYUP}, 0xE9},
        {display::Modifiers{}, 0, {WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN, WM_KEYUP}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "modifiers " << static_cast<unsigned>(c.modifiers) << " text " << unsigned(c.text));
        // Both keys are down and up before the program looks: the character
        // must still come between the first key's down and up.
        screen->typeKey('A', c.modifiers, c.text);
        screen->typeKey(display::vk::Shift, display::Modifiers{}, 0);
        const std::vector<MSG> taken = TakeAllTranslated();
        std::vector<UINT> messages;
        for (const MSG& msg : taken) {
            messages.push_back(msg.message);
            EXPECT_EQ(msg.hwnd, hwnd);
        }
        EXPECT_EQ(messages, c.expected);
        // The character, when one is expected, is the second message taken, right after its
        // key-down.
        if (c.character != 0 && taken.size() > 1) {
            EXPECT_EQ(taken[1].wParam, c.character);
        }
    }
}

TEST_F(MessageQueueTest, OnlyKeyDownsAreTranslated) {
    for (UINT message : {WM_KEYUP, WM_SYSKEYUP, WM_CHAR, WM_MOUSEMOVE, WM_TIMER}) {
        MSG msg;
        msg.hwnd = hwnd;
        msg.message = message;
        // Each message carries the A key's code in its high word, yet every one that is not a
        // key-down must return FALSE and queue nothing, as the final PeekMessage checks.
        msg.lParam = static_cast<LPARAM>(DWORD{'A'} << 16);
        EXPECT_EQ(TranslateMessage(msg), FALSE) << message;
    }
    MSG msg;
    EXPECT_FALSE(PeekMessage(msg));
}

TEST_F(MessageQueueTest, PostQuitMessagePostsQuitWithTheExitCodeBehindWhatIsQueued) {
    // Posted first, so the quit message must come after it, with hwnd 0 and the exit code 3 as its
    // wParam.
    PostMessage(hwnd, 0x0400, 0, 0);
    PostQuitMessage(3);
    const std::vector<MSG> taken = TakeAllTranslated();
    EXPECT_EQ(Deliveries(taken), (std::vector<Delivery>{{0x0400, hwnd}, {WM_QUIT, 0}}));
    EXPECT_EQ(taken[1].wParam, 3);
}

TEST_F(MessageQueueTest, SendMessageCallsTheWindowAtOnceAndQueuesNothing) {
    // The procedure must have run before SendMessage returns, with no message left queued.
    SendMessage(hwnd, WM_CLOSE, 4, 5);
    ASSERT_EQ(WindowProcLog().size(), 1u);
    EXPECT_EQ(WindowProcLog()[0].wParam, 4);
    EXPECT_EQ(WindowProcLog()[0].lParam, 5);
    MSG msg;
    EXPECT_FALSE(PeekMessage(msg));
}

TEST_F(MessageQueueTest, DispatchMessageHandsTheMessageToItsWindow) {
    const HWND other = CreateRecordingWindow();
    PostMessage(other, 0x0400, 6, 7);
    // A message posted to hwnd 0 reaches no window procedure, so only the two others appear in the
    // log.
    PostMessage(0, 0x0401, 0, 0);
    PostMessage(hwnd, 0x0402, 0, 0);
    MSG msg;
    while (PeekMessage(msg)) DispatchMessage(msg);
    EXPECT_EQ(Deliveries(WindowProcLog()), (std::vector<Delivery>{{0x0400, other}, {0x0402, hwnd}}));
    EXPECT_EQ(WindowProcLog()[0].wParam, 6);
    EXPECT_EQ(WindowProcLog()[0].lParam, 7);
}

TEST_F(MessageQueueTest, AMessageCarriesTheTimeItWasPosted) {
    // The message posted after a 2'500'000 wait must carry time 2500, a thousandth of that; the
    // later wait shows the time is taken at posting, not at taking.
    screen->waitForEvent(2'500'000);
    PostMessage(hwnd, 0x0400, 0, 0);
    screen->waitForEvent(3'000'000);
    MSG msg;
    ASSERT_TRUE(PeekMessage(msg));
    EXPECT_EQ(msg.time, 2500u);
}

}  // namespace
