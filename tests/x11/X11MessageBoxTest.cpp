#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <thread>

#include "X11Fixture.h"
#include "support/Eventually.h"
#include "winapi/Signals.h"

using namespace std::chrono_literals;
using display::Event;

namespace {

const std::string caption = "Vorlanta box";

// Plays the person in front of a message box, from another thread with its
// own connection: waits for the box, acts on it, and closes it itself if the
// action did not dismiss it within `patience`, so that no test hangs.
class BoxUser {
public:
    using Action = std::function<void(ScreenProbe&, Window box)>;
    explicit BoxUser(Action act, std::chrono::milliseconds patience = 3s)
        : thread_([this, act, patience] { play(act, patience); }) {}
    ~BoxUser() { join(); }
    void join() {
        if (thread_.joinable()) thread_.join();
    }
    bool appeared = false;
    bool dismissed = false;

private:
    void play(const Action& act, std::chrono::milliseconds patience) {
        ScreenProbe probe;
        std::optional<Window> box;
        if (!Eventually([&] { return (box = probe.findWindow(caption)).has_value(); }, 3s)) return;
        appeared = true;
        act(probe, *box);
        dismissed = Eventually([&] { return !probe.findWindow(caption); }, patience);
        if (!dismissed) probe.sendDeleteWindow(*box);
    }
    std::thread thread_;
};

void press(ScreenProbe& probe, KeySym keysym) {
    probe.key(keysym, true);
    probe.key(keysym, false);
}

display::Rect boundsOf(ScreenProbe& probe, Window box) {
    Window root = None;
    Window child = None;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    XGetGeometry(probe.get(), box, &root, &x, &y, &width, &height, &border, &depth);
    XTranslateCoordinates(probe.get(), box, probe.root(), 0, 0, &x, &y, &child);
    return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

}  // namespace

class X11MessageBoxTest : public X11Fixture {
protected:
    void runBox(BoxUser& user) {
        screen->messageBox(caption, "Invalid input value");
        user.join();
        ASSERT_TRUE(user.appeared);
    }
};

class X11MessageBoxKeyTest : public X11MessageBoxTest, public ::testing::WithParamInterface<KeySym> {};

TEST_P(X11MessageBoxKeyTest, KeyDismissesTheBox) {
    BoxUser user([](ScreenProbe& probe, Window) { press(probe, GetParam()); });
    runBox(user);
    EXPECT_TRUE(user.dismissed);
}

INSTANTIATE_TEST_SUITE_P(Keys, X11MessageBoxKeyTest, ::testing::Values(XK_Return, XK_KP_Enter, XK_space, XK_Escape));

TEST_F(X11MessageBoxTest, OtherKeysLeaveTheBoxUp) {
    BoxUser user([](ScreenProbe& probe, Window) { press(probe, XK_a); }, 300ms);
    runBox(user);
    EXPECT_FALSE(user.dismissed);
}

// The Enter that made the error may still be held, repeating, when the box appears.
TEST_F(X11MessageBoxTest, RepeatsOfAKeyHeldBeforeTheBoxLeaveItUp) {
    const display::WindowId window = showBorderless({0, 0, 100, 100}, 0);
    screen->focusWindow(window);
    probe.key(XK_Return, true);
    ASSERT_TRUE(awaitEvent([](const Event& e) { return e.type == Event::Type::KeyDown; }));
    bool upAfterRepeats = false;
    BoxUser user([&](ScreenProbe& probe, Window) {
        std::this_thread::sleep_for(1s);  // the server repeats a held key after 660 ms
        upAfterRepeats = probe.findWindow(caption).has_value();
        probe.key(XK_Return, false);
        press(probe, XK_Return);
    });
    runBox(user);
    EXPECT_TRUE(upAfterRepeats);
    EXPECT_TRUE(user.dismissed);
}

TEST_F(X11MessageBoxTest, ClickOnOkDismissesTheBox) {
    BoxUser user([](ScreenProbe& probe, Window box) {
        const display::Rect b = boundsOf(probe, box);
        probe.movePointer(b.x + b.width / 2, b.y + b.height - 16 - 13);  // the OK button's middle
        probe.button(1, true);
        probe.button(1, false);
    });
    runBox(user);
    EXPECT_TRUE(user.dismissed);
}

// Over the saver's cover (override-redirect, holding the input) the box must
// still be seen: a manager stacks managed windows below such a cover, so the
// box is then override-redirect itself.
struct PlaceCase {
    const char* name;
    bool overCover;
};
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class X11MessageBoxPlaceTest : public X11MessageBoxTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(X11MessageBoxPlaceTest, BoxIsCentredAndShowsTheStopSign) {
    const bool overCover = GetParam().overCover;
    const display::Size screenSize = screen->screenSize();
    if (overCover) {
        const display::WindowId cover = showBorderless({0, 0, 100, 100}, 0);
        screen->maximizeWindow(cover);
        screen->grabInput(cover);
    }
    unsigned long disc = 0;
    unsigned long cross = 0;
    bool overrideRedirect = false;
    display::Rect bounds;
    BoxUser user([&](ScreenProbe& probe, Window box) {
        bounds = boundsOf(probe, box);
        XWindowAttributes attributes{};
        XGetWindowAttributes(probe.get(), box, &attributes);
        overrideRedirect = attributes.override_redirect;
        // The box paints once it sees itself exposed.
        Eventually(
            [&] {
                disc = probe.pixel(bounds.x + 32, bounds.y + 19);  // the icon's top edge, inside the disc
                return disc == 0xFF0000u;
            },
            3s);
        cross = probe.pixel(bounds.x + 32, bounds.y + 32);  // the icon's centre, where the cross is
        press(probe, XK_Escape);
    });
    runBox(user);
    EXPECT_TRUE(user.dismissed);
    EXPECT_EQ(overrideRedirect, overCover);
    EXPECT_LE(std::abs(bounds.x * 2 + bounds.width - screenSize.width), 1);
    EXPECT_LE(std::abs(bounds.y * 2 + bounds.height - screenSize.height), 1);
    EXPECT_EQ(disc, 0xFF0000u);
    EXPECT_EQ(cross, 0xFFFFFFu);
}

INSTANTIATE_TEST_SUITE_P(Places, X11MessageBoxPlaceTest,
                         ::testing::Values(PlaceCase{"alone", false}, PlaceCase{"over the saver's cover", true}));

// A saver ended (SIGTERM) while an error is shown must not wait for the
// person to dismiss the box: the box goes, and the program takes the signal.
TEST_F(X11MessageBoxTest, TerminationSignalClosesTheBox) {
    WatchTerminationSignals();
    BoxUser user([](ScreenProbe&, Window) { kill(getpid(), SIGTERM); });
    runBox(user);
    EXPECT_TRUE(user.dismissed);
    EXPECT_TRUE(TakeTerminationRequest());
}

// While the box is up the program's other windows take no input, but what
// they must repaint is kept for when it is gone.
TEST_F(X11MessageBoxTest, OtherWindowsLoseTheirInputButKeepTheirExposes) {
    const display::WindowId window = showBorderless({0, 0, 100, 100}, 0);
    BoxUser user([](ScreenProbe& probe, Window) {
        probe.movePointer(20, 20);
        probe.button(1, true);
        probe.button(1, false);
        Window cover = XCreateSimpleWindow(probe.get(), probe.root(), 10, 10, 30, 30, 0, 0, 0);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        XChangeWindowAttributes(probe.get(), cover, CWOverrideRedirect, &attributes);
        XMapRaised(probe.get(), cover);
        XDestroyWindow(probe.get(), cover);
        probe.sync();
        press(probe, XK_Escape);
    });
    runBox(user);
    std::vector<Event::Type> types;
    for (const Event& e : eventsDuring(150ms)) {
        // The Escape's release may come after the box is gone, to whichever window then has the keys.
        if (e.window == window && e.type != Event::Type::KeyUp) types.push_back(e.type);
    }
    EXPECT_EQ(types, std::vector<Event::Type>{display::Event::Type::Repaint});
}

// An error while the saver holds the input: the box must still get the keys,
// and the saver must hold the input again afterwards.
TEST_F(X11MessageBoxTest, BoxTakesTheInputFromAGrabAndGivesItBack) {
    const display::WindowId saver = showBorderless({0, 0, 100, 100}, 0);
    screen->grabInput(saver);
    BoxUser user([](ScreenProbe& probe, Window) { press(probe, XK_Escape); });
    runBox(user);
    EXPECT_TRUE(user.dismissed);
    probe.movePointer(500, 500);
    const auto move = awaitEvent([](const Event& e) { return e.type == Event::Type::PointerMove; });
    ASSERT_TRUE(move);
    EXPECT_EQ(move->window, saver);
}

TEST_F(X11MessageBoxTest, FocusReturnsToTheWindowThatHadIt) {
    const display::WindowId dialog = showBorderless({0, 0, 100, 100}, 0);
    screen->focusWindow(dialog);
    BoxUser user([](ScreenProbe& probe, Window) { press(probe, XK_Return); });
    runBox(user);
    syncBackend();
    Window focus = None;
    int revert = 0;
    XGetInputFocus(probe.get(), &focus, &revert);
    EXPECT_EQ(focus, dialog);
}
