#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <thread>

#include "X11Fixture.h"
#include "display/x11/X11Display.h"
#include "winapi/Signals.h"

using namespace std::chrono_literals;
using display::Event;

class X11ClipboardTest : public X11Fixture {
protected:
    // Lets the backend answer requests for the clipboard until `done`.
    void serveUntil(const std::atomic<bool>& done) {
        while (!done) {
            screen->waitForEvent(screen->monotonicMicros() + 10'000);
            for (Event e; screen->pollEvent(e);) {}
        }
    }
};

TEST_F(X11ClipboardTest, TextSetIsReadBack) {
    screen->setClipboardText("12");
    EXPECT_EQ(screen->clipboardText(), "12");
}

// Another client (here a second connection of the same program) asks the
// owner through the server, and the owner answers.
TEST_F(X11ClipboardTest, AnotherClientReadsTheTextWeSet) {
    screen->setClipboardText("Grüße 42");
    std::atomic<bool> done = false;
    std::string read;
    std::thread reader([&] {
        read = display::openX11Display("OTHER")->clipboardText();
        done = true;
    });
    serveUntil(done);
    reader.join();
    EXPECT_EQ(read, "Grüße 42");
}

// Pasting programs first ask which forms the text comes in.
TEST_F(X11ClipboardTest, OwnerOffersUtf8Text) {
    screen->setClipboardText("7");
    Window requestor = XCreateSimpleWindow(probe.get(), probe.root(), 0, 0, 1, 1, 0, 0, 0);
    XConvertSelection(probe.get(), probe.atom("CLIPBOARD"), probe.atom("TARGETS"), probe.atom("OFFERED"), requestor,
                      CurrentTime);
    probe.sync();
    eventsDuring(100ms);
    XEvent reply{};
    ASSERT_TRUE(XCheckTypedWindowEvent(probe.get(), requestor, SelectionNotify, &reply));
    Atom type = None;
    auto offered = probe.property(requestor, "OFFERED", type);
    ASSERT_TRUE(offered);
    std::vector<Atom> atoms(offered->size() / sizeof(Atom));
    std::memcpy(atoms.data(), offered->data(), atoms.size() * sizeof(Atom));
    EXPECT_EQ(type, XA_ATOM);
    EXPECT_NE(std::find(atoms.begin(), atoms.end(), probe.atom("UTF8_STRING")), atoms.end());
}

class X11ClipboardSilentOwnerTest : public X11ClipboardTest {
protected:
    X11ClipboardSilentOwnerTest() {
        XSetSelectionOwner(probe.get(), probe.atom("CLIPBOARD"), silent, CurrentTime);
        probe.sync();
    }
    Window silent = XCreateSimpleWindow(probe.get(), probe.root(), 0, 0, 1, 1, 0, 0, 0);
};

// An owner that never answers must not hang the program, and what happened
// meanwhile must still reach it.
TEST_F(X11ClipboardSilentOwnerTest, SilentOwnerGivesNoTextAndLosesNoEvents) {
    const display::WindowId window = showBorderless({0, 0, 100, 100}, 0);
    probe.movePointer(300, 300);
    probe.movePointer(20, 30);
    EXPECT_EQ(screen->clipboardText(), "");
    const auto move = awaitEvent([](const Event& e) { return e.type == Event::Type::PointerMove; }, 100ms);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->window, window);
    EXPECT_EQ(move->position, (display::Point{20, 30}));
}

// The program is ending while it waits for the reply: the wait ends without
// text and leaves the signal to the program.
TEST_F(X11ClipboardSilentOwnerTest, TerminationSignalDuringTheWaitIsLeftToTheProgram) {
    WatchTerminationSignals();
    std::thread sender([] {
        std::this_thread::sleep_for(100ms);
        kill(getpid(), SIGTERM);
    });
    EXPECT_EQ(screen->clipboardText(), "");
    sender.join();
    EXPECT_TRUE(TakeTerminationRequest());
}
