#include <gtest/gtest.h>

#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "X11Fixture.h"
#include "display/x11/X11Display.h"
#include "support/ScopedEnv.h"
#include "support/XWindowTree.h"

using namespace std::chrono_literals;
using display::Frame;
using display::Rect;
using display::WindowKind;
using display::WindowSpec;

namespace {

constexpr display::Color saverColor = 0x00336699;
// The saver's window as the form library asks for it inside a host.
const WindowSpec hostedSaver{{10, 10, 50, 50}, Frame::Borderless, true, "", saverColor, {}, 0, WindowKind::Hosted};
constexpr display::Color lineColor = 0x000000FF;
constexpr Rect hostBounds{100, 80, 400, 300};
const char* const variable = "XSCREENSAVER_WINDOW";

// How another program names a window to us.
using Naming = std::function<std::string(ScreenProbe&, Window host)>;
struct NamingCase {
    const char* name;
    Naming naming;
};
void PrintTo(const NamingCase& c, std::ostream* os) { *os << c.name; }

std::string hexName(ScreenProbe&, Window host) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", host);
    return text;
}

std::string decimalName(ScreenProbe&, Window host) { return std::to_string(host); }

std::string destroyedWindowName(ScreenProbe& owner, Window) {
    Window gone = XCreateSimpleWindow(owner.get(), owner.root(), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(owner.get(), gone);
    owner.sync();
    return hexName(owner, gone);
}

std::string notANumber(ScreenProbe&, Window) { return "saver"; }

Window parentOf(ScreenProbe& probe, Window window) { return ParentOf(probe.get(), window); }

// A host saver's window, made by another client before the backend opens and
// named to it in $XSCREENSAVER_WINDOW. White, so that a gap shows.
class HostWindow {
protected:
    explicit HostWindow(const Naming& name)
        : host(XCreateSimpleWindow(hostOwner.get(), hostOwner.root(), hostBounds.x, hostBounds.y, hostBounds.width,
                                   hostBounds.height, 0, 0, WhitePixel(hostOwner.get(), 0))) {
        XMapWindow(hostOwner.get(), host);
        hostOwner.sync();
        hostVariable.emplace(variable, name(hostOwner, host));
    }
    ~HostWindow() {
        if (host != None) XDestroyWindow(hostOwner.get(), host);
        hostOwner.sync();
    }

    ScreenProbe hostOwner;
    Window host;
    std::optional<ScopedEnv> hostVariable;
};

}  // namespace

class X11HostWindowTest : protected HostWindow, public X11Fixture {
protected:
    explicit X11HostWindowTest(const Naming& name = hexName) : HostWindow(name) {}

    display::WindowId showSaver() {
        const display::WindowId saver = screen->createWindow(hostedSaver);
        screen->showWindow(saver);
        screen->maximizeWindow(saver);
        syncBackend();
        return saver;
    }

    // The pixels of the screen that are not the saver's colour inside `area`
    // or the bare root's black outside it.
    long wrongPixels(Rect area) {
        const display::Size size = screen->screenSize();
        const auto pixels = probe.pixels({0, 0, size.width, size.height});
        long wrong = 0;
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const unsigned long expected = area.contains({x, y}) ? ScreenProbe::rgb(saverColor) : 0;
                wrong += pixels[static_cast<std::size_t>(y) * size.width + x] != expected;
            }
        }
        return wrong;
    }
};

// Inside a host saver the saver's window fills the host's window, not the screen.
TEST_F(X11HostWindowTest, MaximisedSaverWindowFillsTheHostWindowAndNothingElse) {
    const display::WindowId saver = showSaver();
    EXPECT_EQ(parentOf(probe, saver), host);
    EXPECT_EQ(screen->windowBounds(saver), (Rect{0, 0, hostBounds.width, hostBounds.height}));
    EXPECT_EQ(wrongPixels(hostBounds), 0);
}

TEST_F(X11HostWindowTest, LineDrawnOnTheSaverWindowAppearsInTheHostWindow) {
    const display::WindowId saver = showSaver();
    screen->drawLine(saver, {10, 20}, {110, 20}, lineColor);
    syncBackend();
    const auto row = probe.pixels({hostBounds.x + 9, hostBounds.y + 20, 102, 1});
    EXPECT_EQ(row.front(), ScreenProbe::rgb(saverColor));
    EXPECT_EQ(std::count(row.begin(), row.end(), ScreenProbe::rgb(lineColor)), 100);
    EXPECT_EQ(row.back(), ScreenProbe::rgb(saverColor));
}

TEST_F(X11HostWindowTest, SaverWindowFollowsTheHostWindowsSize) {
    const display::WindowId saver = showSaver();
    XResizeWindow(hostOwner.get(), host, 500, 200);
    hostOwner.sync();
    const Rect resized{0, 0, 500, 200};
    readEventsUntil([&] { return screen->windowBounds(saver) == resized; });
    syncBackend();
    EXPECT_EQ(screen->windowBounds(saver), resized);
    EXPECT_EQ(wrongPixels({hostBounds.x, hostBounds.y, 500, 200}), 0);
}

// The host holds the keyboard and pointer and ends the saver when they are
// used; a grab or a focus of ours would take them from it.
TEST_F(X11HostWindowTest, HostKeepsTheInputAndTheFocus) {
    const display::WindowId saver = showSaver();
    screen->grabInput(saver);
    screen->focusWindow(saver);
    syncBackend();
    EXPECT_EQ(XGrabKeyboard(probe.get(), probe.root(), False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
    EXPECT_EQ(XGrabPointer(probe.get(), probe.root(), False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime),
              GrabSuccess);
    XUngrabKeyboard(probe.get(), CurrentTime);
    XUngrabPointer(probe.get(), CurrentTime);
    Window focus = None;
    int revert = 0;
    XGetInputFocus(probe.get(), &focus, &revert);
    EXPECT_NE(focus, saver);
}

bool isInput(const display::Event& e) {
    using T = display::Event::Type;
    return e.type != T::Repaint && e.type != T::CloseRequest && e.type != T::HostGone;
}

// Pointer and keys over the saver go on to the host, whose own rules end the
// saver; a window of ours that selected them would take them from the host.
TEST_F(X11HostWindowTest, PointerAndKeysOverTheSaverReachTheHostOnly) {
    showSaver();
    const long hostInput = PointerMotionMask | ButtonPressMask | KeyPressMask;
    XSelectInput(hostOwner.get(), host, hostInput);
    hostOwner.sync();
    probe.movePointer(hostBounds.x + 20, hostBounds.y + 20);
    probe.movePointer(hostBounds.x + 200, hostBounds.y + 150);
    probe.button(1, true);
    probe.button(1, false);
    XSetInputFocus(probe.get(), host, RevertToPointerRoot, CurrentTime);
    probe.key(XK_a, true);
    probe.key(XK_a, false);
    probe.sync();

    const auto ours = eventsDuring(200ms);
    EXPECT_EQ(std::count_if(ours.begin(), ours.end(), isInput), 0) << "the saver took input from the host";
    hostOwner.sync();
    std::set<int> hostGot;
    XEvent x;
    while (XCheckWindowEvent(hostOwner.get(), host, hostInput, &x)) hostGot.insert(x.type);
    EXPECT_EQ(hostGot, (std::set<int>{MotionNotify, ButtonPress, KeyPress}));
    XSetInputFocus(probe.get(), PointerRoot, RevertToPointerRoot, CurrentTime);
    probe.sync();
}

// The pointer over the host shows the host's cursor, hidden or not by the host.
TEST_F(X11HostWindowTest, HidingTheCursorLeavesTheHostsCursor) {
    showSaver();
    probe.movePointer(hostBounds.x + 50, hostBounds.y + 50);
    screen->setCursorHidden(true);
    syncBackend();
    XFixesCursorImage* image = XFixesGetCursorImage(probe.get());
    bool visible = false;
    for (int i = 0; i < image->width * image->height; ++i) visible = visible || (image->pixels[i] >> 24) != 0;
    XFree(image);
    EXPECT_TRUE(visible) << "the saver hid the pointer over the host's window";
}

struct LossCase {
    const char* name;
    bool beforeTheSaverWindow;  // the host went before the saver's window was made in it, or after
};
void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class X11HostLossTest : public X11HostWindowTest, public ::testing::WithParamInterface<LossCase> {};

// The host destroys its window to end the saver; without it the saver would
// draw into nothing for ever.
TEST_P(X11HostLossTest, DestroyedHostWindowIsReportedOnce) {
    if (!GetParam().beforeTheSaverWindow) showSaver();
    XDestroyWindow(hostOwner.get(), host);
    hostOwner.sync();
    host = None;
    if (GetParam().beforeTheSaverWindow) {
        // It can never be shown: only made and filled out to the host's size.
        const display::WindowId saver = screen->createWindow(hostedSaver);
        screen->showWindow(saver);
        screen->maximizeWindow(saver);
    }
    const auto isLoss = [](const display::Event& e) { return e.type == display::Event::Type::HostGone; };
    EXPECT_TRUE(awaitEvent(isLoss, 1s));
    const auto later = eventsDuring(200ms);
    EXPECT_EQ(std::count_if(later.begin(), later.end(), isLoss), 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, X11HostLossTest,
                         ::testing::Values(LossCase{"with the saver in it", false},
                                           LossCase{"before the saver window", true}),
                         [](const auto& info) {
                             return std::string(info.param.beforeTheSaverWindow ? "Before" : "After");
                         });

struct KindCase {
    const char* name;
    WindowSpec spec;
    bool inHost;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class X11HostWindowKindTest : public X11HostWindowTest, public ::testing::WithParamInterface<KindCase> {};

// Only the window meant for the host goes into it; a cover covers the screen.
TEST_P(X11HostWindowKindTest, OnlyTheSaverWindowGoesIntoTheHost) {
    const display::WindowId window = screen->createWindow(GetParam().spec);
    syncBackend();
    EXPECT_EQ(parentOf(probe, window), GetParam().inHost ? host : probe.root());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, X11HostWindowKindTest,
    ::testing::Values(
        KindCase{"saver", hostedSaver, true},
        KindCase{"cover", WindowSpec{{0, 0, 50, 50}, Frame::Borderless, true, "", 0, {}, 0, WindowKind::Cover}, false},
        KindCase{"borderless", WindowSpec{{0, 0, 50, 50}, Frame::Borderless, false, "", 0, {}}, false},
        KindCase{"dialog", WindowSpec{{0, 0, 50, 50}, display::Frame::Dialog, false, "Setup", 0, {.close = true}},
                 false},
        KindCase{"dialog on top", WindowSpec{{0, 0, 50, 50}, display::Frame::Dialog, true, "Box", 0, {.close = true}},
                 false}));

class X11HostWindowNamingTest : public X11HostWindowTest, public ::testing::WithParamInterface<NamingCase> {
protected:
    X11HostWindowNamingTest() : X11HostWindowTest(GetParam().naming) {}
};

TEST_P(X11HostWindowNamingTest, HostIsNamedInDecimalOrHexadecimal) { EXPECT_EQ(parentOf(probe, showSaver()), host); }

INSTANTIATE_TEST_SUITE_P(Forms, X11HostWindowNamingTest,
                         ::testing::Values(NamingCase{"decimal", decimalName}, NamingCase{"hexadecimal", hexName}));

// The host named no window we can draw in: the saver covers the screen as it
// does on its own, and says why.
class X11NoHostTest : public ::testing::TestWithParam<NamingCase>, protected HostWindow {
protected:
    X11NoHostTest() : HostWindow(GetParam().naming) {}
};

TEST_P(X11NoHostTest, SaverWindowCoversTheScreenInstead) {
    const std::string named = std::getenv(variable);
    ::testing::internal::CaptureStderr();
    auto screen = openTestDisplay();
    const std::string said = ::testing::internal::GetCapturedStderr();
    const display::WindowId saver = screen->createWindow(hostedSaver);
    screen->maximizeWindow(saver);
    screen->cursorPos();
    ScreenProbe probe;
    EXPECT_EQ(parentOf(probe, saver), probe.root());
    const display::Size size = screen->screenSize();
    EXPECT_EQ(screen->windowBounds(saver), (Rect{0, 0, size.width, size.height}));
    EXPECT_EQ(said, "vorlanta: XSCREENSAVER_WINDOW=" + named + " names no window; covering the screen instead\n");
}

INSTANTIATE_TEST_SUITE_P(Names, X11NoHostTest,
                         ::testing::Values(NamingCase{"destroyed window", destroyedWindowName},
                                           NamingCase{"not a number", notANumber}));
