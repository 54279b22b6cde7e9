/*
 * Checks window placement, stacking and visibility on the X server, both as pixels read back by
 * probe and as the bounds the screen object reports. Windows come from the fixture's
 * showBorderless, and screen calls are followed by syncBackend before pixels are read. One test
 * moves a window through the probe's own connection, and the screen must learn the new bounds from
 * server events.
 */
#include <algorithm>

#include "X11Fixture.h"

using display::Frame;
using display::Rect;
using display::WindowSpec;

namespace {
// Each check compares server pixels with ScreenProbe::rgb of this colour, not with the raw value.
constexpr display::Color saverColor = 0x00336699;
}

class X11WindowsTest : public X11Fixture {};

// The saver's window must cover every monitor and stay above whatever was
// on the screen before it, with or without a window manager.
TEST_F(X11WindowsTest, MaximisedBorderlessWindowCoversTheWholeScreen) {
    const display::Size size = screen->screenSize();
    XSetWindowAttributes attributes{};
    attributes.background_pixel = WhitePixel(probe.get(), DefaultScreen(probe.get()));
    // A white window mapped first, which the saver's window must cover.
    Window other = XCreateWindow(probe.get(), probe.root(), 0, 0, 200, 200, 0, CopyFromParent, InputOutput,
                                 CopyFromParent, CWBackPixel, &attributes);
    XMapWindow(probe.get(), other);
    probe.sync();

    const display::WindowId window = showBorderless({40, 30, 100, 100}, saverColor);
    screen->maximizeWindow(window);
    syncBackend();

    const auto pixels = probe.pixels({0, 0, size.width, size.height});
    const auto wrong =
        std::count_if(pixels.begin(), pixels.end(), [](unsigned long p) { return p != ScreenProbe::rgb(saverColor); });
    EXPECT_EQ(wrong, 0) << "of " << size.width << "x" << size.height;
    EXPECT_EQ(screen->windowBounds(window), (Rect{0, 0, size.width, size.height}));
    // Destroyed only at the end, so the white window stays under the saver for the whole check.
    XDestroyWindow(probe.get(), other);
}

TEST_F(X11WindowsTest, MovedWindowReportsItsNewBoundsAtOnce) {
    const display::WindowId window = showBorderless({10, 10, 50, 40}, saverColor);
    screen->moveWindow(window, {200, 100, 80, 60});
    // Checked before syncBackend, so the new bounds must come from the program itself and not from
    // a server round trip.
    EXPECT_EQ(screen->windowBounds(window), (Rect{200, 100, 80, 60}));
    syncBackend();
    EXPECT_EQ(probe.pixel(200, 100), ScreenProbe::rgb(saverColor));
    // The last pixel inside the window: 200 + 80 - 1 = 279 and 100 + 60 - 1 = 159.
    EXPECT_EQ(probe.pixel(279, 159), ScreenProbe::rgb(saverColor));
}

// A move the program did not make (here by another client, as a window manager would) is learned from the server.
TEST_F(X11WindowsTest, BoundsFollowAMoveMadeByAnotherClient) {
    const display::WindowId window = showBorderless({10, 10, 50, 40}, saverColor);
    XMoveResizeWindow(probe.get(), window, 300, 200, 70, 30);
    probe.sync();
    const Rect moved{300, 200, 70, 30};
    // Events are read until the bounds match, because the change arrives only as a notification
    // from the server.
    readEventsUntil([&] { return screen->windowBounds(window) == moved; });
    EXPECT_EQ(screen->windowBounds(window), moved);
}

TEST_F(X11WindowsTest, HiddenWindowLeavesTheScreenAndComesBackWhenShown) {
    const display::WindowId window = showBorderless({10, 10, 50, 40}, saverColor);
    const unsigned long under = 0;  // the bare Xvfb root is black
    screen->hideWindow(window);
    syncBackend();
    EXPECT_EQ(probe.pixel(20, 20), under);
    screen->showWindow(window);
    syncBackend();
    EXPECT_EQ(probe.pixel(20, 20), ScreenProbe::rgb(saverColor));
}

TEST_F(X11WindowsTest, DestroyedWindowIsForgotten) {
    const display::WindowId window = showBorderless({10, 10, 50, 40}, saverColor);
    screen->destroyWindow(window);
    syncBackend();
    // After destruction the screen returns an empty Rect for the id, and the bare black root shows
    // through again.
    EXPECT_EQ(screen->windowBounds(window), Rect{});
    EXPECT_EQ(probe.pixel(20, 20), 0UL);
}
