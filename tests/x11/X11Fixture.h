// The base of the tests that run the backend against the test X server: the
// backend under test, an outside observer, and waiting for events.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "display/Display.h"
#include "support/ScreenProbe.h"

// The identity the tests open the backend with: the program's own.
inline const display::ProgramIdentity testProgram{"vorlanta", "Vorlanta", "vorlanta"};

// The backend as the executable opens it, inside the host saver's window that
// $XSCREENSAVER_WINDOW names, if any.
std::unique_ptr<display::Display> openTestDisplay();

class X11Fixture : public ::testing::Test {
protected:
    X11Fixture();

    // Creates and shows a window and returns once it is on the screen.
    display::WindowId show(const display::WindowSpec& wanted);
    display::WindowId showBorderless(display::Rect bounds, display::Color background);
    // The end of a burst of drawing and a round trip: once it returns the
    // server has carried out every request the backend sent before.
    void syncBackend();
    // The first event matching `wanted` within the time limit; the others
    // before it are dropped.
    std::optional<display::Event> awaitEvent(const std::function<bool(const display::Event&)>& wanted,
                                             std::chrono::milliseconds limit = std::chrono::seconds(3));
    // Every event that arrives within `span`.
    std::vector<display::Event> eventsDuring(std::chrono::milliseconds span);
    // Lets the backend read what the server sends (its events are dropped)
    // until `holds`, which may also look outside the backend; false if it
    // still does not hold when the limit has passed.
    bool readEventsUntil(const std::function<bool()>& holds, std::chrono::milliseconds limit = std::chrono::seconds(3));

    std::unique_ptr<display::Display> screen;
    ScreenProbe probe;
};
