#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "X11Fixture.h"
#include "display/x11/X11Display.h"
#include "display/x11/X11Tunables.h"
#include "support/ClipboardOwner.h"
#include "support/Eventually.h"
#include "winapi/Signals.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using display::Event;

class X11ClipboardTest : public X11Fixture {};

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
        read = display::openX11Display({"other", "Other", "other"})->clipboardText();
        done = true;
    });
    readEventsUntil([&] { return done.load(); });
    reader.join();
    EXPECT_EQ(read, "Grüße 42");
}

// What a requestor gets for `target` from the backend as the owner: the
// type and bytes of the answer, or nothing when it is refused.
struct Answer {
    std::string type;
    std::string bytes;
    bool operator==(const Answer&) const = default;
};

class X11ClipboardOwnerTest : public X11ClipboardTest {
protected:
    std::optional<Answer> ask(const char* target) {
        XDeleteProperty(probe.get(), requestor, probe.atom("ANSWER"));
        XConvertSelection(probe.get(), probe.atom("CLIPBOARD"), probe.atom(target), probe.atom("ANSWER"), requestor,
                          CurrentTime);
        probe.sync();
        XEvent reply{};
        const auto answered = [&] {
            return XCheckTypedWindowEvent(probe.get(), requestor, SelectionNotify, &reply) == True;
        };
        if (!readEventsUntil(answered)) {
            ADD_FAILURE() << "no answer for " << target;
            return std::nullopt;
        }
        if (reply.xselection.property == None) return std::nullopt;
        Atom type = None;
        const auto bytes = probe.property(requestor, "ANSWER", type);
        if (!bytes) return std::nullopt;
        char* name = XGetAtomName(probe.get(), type);
        Answer answer{name, std::string(bytes->begin(), bytes->end())};
        XFree(name);
        return answer;
    }

    Window requestor = XCreateSimpleWindow(probe.get(), probe.root(), 0, 0, 1, 1, 0, 0, 0);
};

// Pasting programs first ask which forms the text comes in.
TEST_F(X11ClipboardOwnerTest, OwnerOffersEveryFormOfText) {
    screen->setClipboardText("7");
    const auto offered = ask("TARGETS");
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->type, "ATOM");
    std::vector<Atom> atoms(offered->bytes.size() / sizeof(Atom));
    std::memcpy(atoms.data(), offered->bytes.data(), atoms.size() * sizeof(Atom));
    std::vector<std::string> names;
    for (Atom atom : atoms) {
        char* name = XGetAtomName(probe.get(), atom);
        names.push_back(name);
        XFree(name);
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"STRING", "TARGETS", "TEXT", "UTF8_STRING"}));
}

struct OwnedCase {
    const char* what;
    std::string text;  // UTF-8
    const char* target;
    std::optional<Answer> answer;
};

// Latin-1 where the text allows it: STRING only then, TEXT in the oldest form that carries the text.
TEST_F(X11ClipboardOwnerTest, EachFormCarriesTheTextOrIsRefused) {
    const std::vector<OwnedCase> cases = {
        {"UTF-8", "7\xC3\xA9", "UTF8_STRING", Answer{"UTF8_STRING", "7\xC3\xA9"}},
        {"Latin-1", "7\xC3\xA9", "STRING", Answer{"STRING", "7\xE9"}},
        {"TEXT of Latin-1", "7\xC3\xA9", "TEXT", Answer{"STRING", "7\xE9"}},
        {"the euro sign in UTF-8", "7\xE2\x82\xAC", "UTF8_STRING", Answer{"UTF8_STRING", "7\xE2\x82\xAC"}},
        {"the euro sign has no Latin-1", "7\xE2\x82\xAC", "STRING", std::nullopt},
        {"TEXT of the euro sign", "7\xE2\x82\xAC", "TEXT", Answer{"UTF8_STRING", "7\xE2\x82\xAC"}},
        {"not text", "7", "image/png", std::nullopt},
    };
    for (const OwnedCase& c : cases) {
        SCOPED_TRACE(c.what);
        screen->setClipboardText(c.text);
        EXPECT_EQ(ask(c.target), c.answer);
    }
}

struct PasteCase {
    const char* what;
    std::vector<ClipboardOwner::Form> offered;
    std::string text;
    std::vector<std::string> asked;
};

// Another program owns the clipboard: its text is read in the best form it
// has, and anything else (an image, a form only its locale reads, a text
// longer than a paste may be) is no text.
TEST_F(X11ClipboardTest, TextIsReadInTheBestFormTheOwnerHas) {
    const std::vector<std::string> all = {"UTF8_STRING", "STRING", "TEXT"};
    const std::vector<PasteCase> cases = {
        {"UTF-8 first",
         {{"UTF8_STRING", "UTF8_STRING", "7\xE2\x82\xAC"}, {"STRING", "STRING", "7?"}},
         "7\xE2\x82\xAC",
         {"UTF8_STRING"}},
        {"only Latin-1", {{"STRING", "STRING", "7\xE9"}}, "7\xC3\xA9", {"UTF8_STRING", "STRING"}},
        {"only TEXT, as Latin-1", {{"TEXT", "STRING", "12"}}, "12", all},
        {"only TEXT, as UTF-8", {{"TEXT", "UTF8_STRING", "\xC3\xA9"}}, "\xC3\xA9", all},
        {"only TEXT, as compound text", {{"TEXT", "COMPOUND_TEXT", "3"}}, "", all},
        {"only an image", {{"image/png", "image/png", "\x89PNG\r\n"}}, "", all},
        {"nothing", {}, "", all},
        {"as long as a paste may be",
         {{"UTF8_STRING", "UTF8_STRING", std::string(1 << 20, '7')}},
         std::string(1 << 20, '7'),
         {"UTF8_STRING"}},
        // Too long a text is refused, not read in a shorter form.
        {"longer than a paste may be",
         {{"UTF8_STRING", "UTF8_STRING", std::string((1 << 20) + 1, '7')}, {"STRING", "STRING", "7"}},
         "",
         {"UTF8_STRING"}},
        {"in pieces", {{"UTF8_STRING", "INCR", "7"}, {"STRING", "STRING", "7"}}, "", {"UTF8_STRING"}},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClipboardOwner owner(c.offered);
        EXPECT_EQ(screen->clipboardText(), c.text);
        EXPECT_EQ(owner.asked(), c.asked);
    }
}

TEST_F(X11ClipboardTest, NoOwnerGivesNoText) {
    XSetSelectionOwner(probe.get(), probe.atom("CLIPBOARD"), None, CurrentTime);
    probe.sync();
    EXPECT_EQ(screen->clipboardText(), "");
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

// The program is ending while it waits for the reply: the wait ends at once,
// without text, and leaves the signal to the program. Ending only at the time
// limit for a reply would keep a user's end waiting for a silent owner.
TEST_F(X11ClipboardSilentOwnerTest, TerminationSignalEndsTheWaitAndIsLeftToTheProgram) {
    // The backend's, for an owner that does not answer.
    constexpr std::chrono::nanoseconds replyTimeLimit{display::x11::tunables::clipboardReplyNanos};
    WatchTerminationSignals();
    std::optional<Clock::time_point> signalled;
    std::thread sender([&] {
        // The backend waits for the reply once its request has reached the owner.
        XEvent request{};
        const auto asked = [&] {
            return XCheckTypedWindowEvent(probe.get(), silent, SelectionRequest, &request) == True;
        };
        if (!Eventually(asked, 3s)) return;
        signalled = Clock::now();
        kill(getpid(), SIGTERM);
    });
    const std::string text = screen->clipboardText();
    const Clock::time_point ended = Clock::now();
    sender.join();
    ASSERT_TRUE(signalled) << "the owner was never asked";
    EXPECT_EQ(text, "");
    EXPECT_LT(ended - *signalled, replyTimeLimit / 2) << "the wait went on after the signal";
    EXPECT_TRUE(TakeTerminationRequest());
}
