// The key state follows the key messages as the program takes them, not as they arrive.
#include "HeadlessFixture.h"
#include "display/Keys.h"
#include "winapi/Keyboard.h"
#include "winapi/MessageQueue.h"
#include "winapi/Messages.h"
#include "winapi/Window.h"

namespace {
LRESULT ignore(HWND, UINT, WPARAM, LPARAM) { return 0; }
}  // namespace

class KeyboardTest : public HeadlessFixture {
protected:
    KeyboardTest() {
        display::WindowSpec spec;
        spec.bounds = {0, 0, 100, 100};
        window = CreateWindow(&ignore, nullptr, &spec);
        screen->focusWindow(GetWindowSurface(window));
    }
    bool shiftDown() const { return GetKeyState(display::vk::Shift) < 0; }
    HWND window;
};

TEST_F(KeyboardTest, AKeyIsDownFromTheTakingOfItsKeyDownToItsKeyUp) {
    screen->pressKey(display::vk::Shift, display::Modifiers::Shift);
    screen->pressKey(display::vk::Tab, display::Modifiers::Shift);
    screen->releaseKey(display::vk::Shift);
    MSG msg;
    ASSERT_TRUE(PeekMessage(msg));  // Shift down
    EXPECT_TRUE(shiftDown());
    ASSERT_TRUE(PeekMessage(msg));  // Tab, typed while Shift was held
    EXPECT_EQ(msg.wParam, display::vk::Tab);
    EXPECT_TRUE(shiftDown()) << "the release is queued but not yet taken";
    ASSERT_TRUE(PeekMessage(msg));  // Shift up
    EXPECT_FALSE(shiftDown());
}

TEST_F(KeyboardTest, FocusFromOutsideForgetsHeldKeys) {
    screen->pressKey(display::vk::Control, display::Modifiers::Control);
    MSG msg;
    ASSERT_TRUE(PeekMessage(msg));
    EXPECT_LT(GetKeyState(display::vk::Control), 0);
    SetActiveWindow(0);  // another program took the focus, and the key-up went there
    display::Event focus;
    focus.type = display::Event::Type::FocusGained;
    focus.window = GetWindowSurface(window);
    screen->deliver(focus);
    PeekMessage(msg);
    EXPECT_EQ(GetKeyState(display::vk::Control), 0);
}
