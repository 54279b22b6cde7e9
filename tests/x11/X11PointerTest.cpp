/*
 * Tests how the X11 backend delivers pointer input and handles the cursor, against a live test
 * server. The probe's own connection moves the pointer, presses buttons and keys, and reads the
 * cursor back through XFixes, so visibility is checked on what the server shows rather than on the
 * backend's own state. Events come back through the fixture's awaitEvent and eventsDuring, with
 * positions relative to the window that gets them. Each test starts from a 200×100 window at (100,
 * 50).
 */
#include <gtest/gtest.h>

#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <utility>
#include <vector>

#include "X11Fixture.h"

using namespace std::chrono_literals;
using display::Event;
using display::Point;

namespace {
bool isMove(const Event& e) { return e.type == Event::Type::PointerMove; }
}  // namespace

class X11PointerTest : public X11Fixture {
protected:
    // The pointer is parked at the origin, outside the window, before each test moves it.
    X11PointerTest() : window(showBorderless({100, 50, 200, 100}, 0)) { probe.movePointer(0, 0); }

    // Whether the cursor the server shows now has no visible pixel.
    bool cursorInvisible() {
        XFixesCursorImage* image = XFixesGetCursorImage(probe.get());
        bool invisible = true;
        // The cursor counts as invisible only when every ARGB pixel has a zero alpha byte; an
        // image with no pixels also counts as invisible.
        for (int i = 0; i < image->width * image->height; ++i) invisible = invisible && (image->pixels[i] >> 24) == 0;
        XFree(image);
        return invisible;
    }

    display::WindowId window;
};

TEST_F(X11PointerTest, MotionArrivesInClientCoordinates) {
    probe.movePointer(150, 80);
    const auto move = awaitEvent(isMove);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->window, window);
    // The event position is client-relative, (150, 80) minus the window origin (100, 50), giving
    // (50, 30), while cursorPos stays in screen coordinates.
    EXPECT_EQ(move->position, (Point{50, 30}));
    EXPECT_EQ(screen->cursorPos(), (Point{150, 80}));
}

// The wheel and the side buttons are no clicks for the program.
TEST_F(X11PointerTest, LeftMiddleAndRightButtonsArriveAndTheWheelDoesNot) {
    probe.movePointer(110, 60);
    // Buttons 4 and 5 are the wheel and 8 is a side button, so only 1, 3 and 2 may show up, in the
    // order they were pressed.
    for (unsigned button : {1u, 4u, 5u, 3u, 2u, 8u}) {
        probe.button(button, true);
        probe.button(button, false);
    }
    std::vector<std::pair<Event::Type, int>> clicks;
    for (const Event& e : eventsDuring(150ms)) {
        if (isMove(e)) continue;
        clicks.emplace_back(e.type, e.button);
        // (110, 60) minus the window origin (100, 50) gives (10, 10) for every click.
        EXPECT_EQ(e.position, (Point{10, 10}));
    }
    using T = Event::Type;
    EXPECT_EQ(clicks, (std::vector<std::pair<T, int>>{{T::ButtonDown, 1},
                                                      {T::ButtonUp, 1},
                                                      {T::ButtonDown, 3},
                                                      {T::ButtonUp, 3},
                                                      {T::ButtonDown, 2},
                                                      {T::ButtonUp, 2}}));
}

TEST_F(X11PointerTest, HiddenPointerIsInvisibleOverTheProgramsWindowsUntilShownAgain) {
    probe.movePointer(150, 80);
    ASSERT_FALSE(cursorInvisible());
    screen->setCursorHidden(true);
    syncBackend();
    EXPECT_TRUE(cursorInvisible());
    // This window is created after the cursor was hidden, so it must get the hidden cursor too.
    const display::WindowId later = showBorderless({400, 300, 50, 50}, 0);
    probe.movePointer(420, 320);
    EXPECT_TRUE(cursorInvisible()) << "over a window made while the pointer is hidden";
    screen->setCursorHidden(false);
    syncBackend();
    EXPECT_FALSE(cursorInvisible());
    screen->destroyWindow(later);
}

// While the saver holds the input, a key or a move anywhere reaches its window.
TEST_F(X11PointerTest, GrabbedWindowTakesAllInputUntilReleased) {
    const display::WindowId other = showBorderless({400, 300, 100, 100}, 0);
    screen->grabInput(window);
    probe.movePointer(450, 350);
    auto move = awaitEvent(isMove);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->window, window);
    // (450, 350) lies outside the grabbing window, yet the event goes to it, relative to its
    // origin: (450 − 100, 350 − 50) gives (350, 300).
    EXPECT_EQ(move->position, (Point{350, 300}));
    probe.key(XK_q, true);
    probe.key(XK_q, false);
    auto key = awaitEvent([](const Event& e) { return e.type == Event::Type::KeyDown; });
    ASSERT_TRUE(key);
    EXPECT_EQ(key->window, window);

    screen->releaseInput();
    // The release has to reach the server before the next move, or the move would still go to the
    // grabbing window.
    syncBackend();
    probe.movePointer(460, 360);
    move = awaitEvent(isMove);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->window, other);
}

// The saver hides the pointer and grabs in either order; the pointer then
// stays hidden wherever it goes, since the grab decides the cursor.
TEST_F(X11PointerTest, HiddenPointerStaysHiddenOutsideTheWindowsDuringAGrab) {
    // Each round undoes both the grab and the hiding, so the second order starts again from a
    // shown, ungrabbed pointer.
    for (bool hideFirst : {true, false}) {
        if (hideFirst) screen->setCursorHidden(true);
        screen->grabInput(window);
        if (!hideFirst) screen->setCursorHidden(true);
        syncBackend();
        // (700, 600) lies outside both the window and the screen's other windows, where only the
        // grab decides the cursor.
        probe.movePointer(700, 600);
        EXPECT_TRUE(cursorInvisible()) << (hideFirst ? "hidden, then grabbed" : "grabbed, then hidden");
        screen->releaseInput();
        screen->setCursorHidden(false);
        syncBackend();
        EXPECT_FALSE(cursorInvisible());
    }
}
