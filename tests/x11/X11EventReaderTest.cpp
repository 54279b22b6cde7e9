#include <utility>
#include <vector>

#include "X11Fixture.h"

using namespace std::chrono_literals;
using display::Event;
using display::WindowId;

class X11EventReaderTest : public X11Fixture {};

TEST_F(X11EventReaderTest, ManagersCloseCommandIsACloseRequest) {
    const WindowId dialog =
        show({{50, 50, 200, 100}, display::Frame::Dialog, false, "Box", 0x00C0C0C0, {.close = true}});
    probe.sendDeleteWindow(dialog);
    const auto close = awaitEvent([](const Event& e) { return e.type == Event::Type::CloseRequest; });
    ASSERT_TRUE(close);
    EXPECT_EQ(close->window, dialog);
}

// Uncovering a window exposes it in several rectangles (here a ring around a
// window that stays), but the program repaints once. (A dialog: the program's
// borderless windows would not stay covered.)
TEST_F(X11EventReaderTest, UncoveredWindowIsExposedOnce) {
    const WindowId window = show({{0, 0, 200, 200}, display::Frame::Dialog, false, "", 0, {.close = true}});
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    auto cover = [&](int x, int y, unsigned size) {
        Window w = XCreateWindow(probe.get(), probe.root(), x, y, size, size, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWOverrideRedirect, &attributes);
        XMapRaised(probe.get(), w);
        return w;
    };
    const Window ring = cover(20, 20, 100);
    const Window middle = cover(50, 50, 20);
    probe.sync();
    eventsDuring(50ms);
    XUnmapWindow(probe.get(), ring);
    probe.sync();
    std::vector<WindowId> exposed;
    for (const Event& e : eventsDuring(150ms)) {
        if (e.type == display::Event::Type::Repaint) exposed.push_back(e.window);
    }
    EXPECT_EQ(exposed, std::vector<WindowId>{window});
    XDestroyWindow(probe.get(), ring);
    XDestroyWindow(probe.get(), middle);
}

// What the message layer turns into activation messages: each change of the
// keyboard focus once, in order, and nothing for a grab or a request that
// changes nothing.
TEST_F(X11EventReaderTest, FocusChangesArriveOnceInOrder) {
    const WindowId a = showBorderless({0, 0, 50, 50}, 0);
    const WindowId b = showBorderless({100, 0, 50, 50}, 0);
    screen->focusWindow(a);
    screen->focusWindow(b);
    screen->grabInput(b);
    screen->releaseInput();
    screen->focusWindow(b);
    screen->flush();
    std::vector<std::pair<Event::Type, WindowId>> focus;
    for (const Event& e : eventsDuring(200ms)) {
        if (e.type == display::Event::Type::FocusGained || e.type == display::Event::Type::FocusLost) {
            focus.emplace_back(e.type, e.window);
        }
    }
    EXPECT_EQ(focus, (std::vector<std::pair<Event::Type, WindowId>>{{display::Event::Type::FocusGained, a},
                                                                    {display::Event::Type::FocusLost, a},
                                                                    {display::Event::Type::FocusGained, b}}));
}
