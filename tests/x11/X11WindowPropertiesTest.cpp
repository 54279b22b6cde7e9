/*
 * Checks the X11 properties and hints the program puts on its windows, as another client on the
 * same server reads them. Each test creates windows through the fixture's screen, calls
 * syncBackend so the requests reach the server, then reads them back through probe. The property
 * helper also checks each property's type atom, and values32 turns 32-bit properties into plain
 * numbers. A parameterised subclass reuses the dialog spec to check the Motif hints and the fixed
 * size for each set of frame commands.
 */
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstring>

#include "X11Fixture.h"

// What the window manager and the desktop read off the program's windows.
class X11WindowPropertiesTest : public X11Fixture {
protected:
    // Fetches the raw bytes of a property and checks its type, tagging any failure with the
    // property name. A missing value becomes an empty vector, so it differs from any non-empty
    // expectation.
    std::vector<unsigned char> property(display::WindowId window, const char* name, const char* type) {
        Atom actual = None;
        auto value = probe.property(window, name, actual);
        EXPECT_EQ(actual, probe.atom(type)) << name;
        return value.value_or(std::vector<unsigned char>{});
    }
    // Xlib hands 32-bit values out as longs.
    std::vector<std::uint32_t> values32(display::WindowId window, const char* name, const char* type) {
        // Reinterprets the bytes as an array of longs and narrows each one to 32 bits. With 8-byte
        // longs, five values take 40 bytes. A trailing partial long is dropped by the division.
        auto bytes = property(window, name, type);
        std::vector<long> longs(bytes.size() / sizeof(long));
        std::memcpy(longs.data(), bytes.data(), longs.size() * sizeof(long));
        return std::vector<std::uint32_t>(longs.begin(), longs.end());
    }
    static std::string text(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

    // The 300x150 size here is what the frame hint test expects as both the least and greatest
    // size.
    const display::WindowSpec dialog{{120, 80, 300, 150}, display::Frame::Dialog, false, "Vorlanta – Einstellung", 0,
                                     {.close = true}};
};

// Covers a framed dialog and a borderless window, because both must carry the class.
TEST_F(X11WindowPropertiesTest, EveryWindowCarriesTheProgramsClass) {
    for (const auto& wanted :
         {dialog, display::WindowSpec{{0, 0, 10, 10}, display::Frame::Borderless, true, "", 0, {}}}) {
        const display::WindowId window = screen->createWindow(wanted);
        syncBackend();
        // The length is given explicitly because the embedded NULs would otherwise end the string
        // early: 8 + 1 + 8 + 1 = 18 bytes, instance then class.
        EXPECT_EQ(text(property(window, "WM_CLASS", "STRING")), std::string("vorlanta\0Vorlanta\0", 18));
    }
}

TEST_F(X11WindowPropertiesTest, DialogIsADialogThatCanBeClosedAndPlacedByItsClientArea) {
    const display::WindowId window = screen->createWindow(dialog);
    syncBackend();
    XSizeHints hints{};
    long supplied = 0;
    // The window is placed by its client area: the position is flagged as user-given, and static
    // gravity is set.
    ASSERT_TRUE(XGetWMNormalHints(probe.get(), window, &hints, &supplied));
    EXPECT_EQ(hints.flags & (USPosition | PWinGravity), USPosition | PWinGravity);
    EXPECT_EQ(hints.win_gravity, StaticGravity) << "the position is the client area's, the frame goes around it";
    // The window type and the protocols list must each hold exactly one atom, so any extra entry
    // fails the test.
    EXPECT_EQ(values32(window, "_NET_WM_WINDOW_TYPE", "ATOM"),
              std::vector<std::uint32_t>{static_cast<std::uint32_t>(probe.atom("_NET_WM_WINDOW_TYPE_DIALOG"))});
    EXPECT_EQ(values32(window, "WM_PROTOCOLS", "ATOM"),
              std::vector<std::uint32_t>{static_cast<std::uint32_t>(probe.atom("WM_DELETE_WINDOW"))});
}

namespace {
// One row per set of frame commands: the commands given to the window and the Motif function and
// decoration masks expected for them.
struct FrameHintsCase {
    const char* name;
    display::FrameCommands commands;
    std::uint32_t functions;    // move 4, close 32
    std::uint32_t decorations;  // border 2, title 8, menu 16
};
// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const FrameHintsCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

class X11FrameHintsTest : public X11WindowPropertiesTest, public ::testing::WithParamInterface<FrameHintsCase> {};

// The manager learns what the frame offers from the Motif hints, and the
// window, which cannot be resized, has one size as its least and its greatest.
TEST_P(X11FrameHintsTest, TheFrameOffersWhatTheWindowAsksForAndNoMore) {
    display::WindowSpec wanted = dialog;
    // Only the commands change, so the size stays 300x150 and the size hints below stay the same
    // for every case.
    wanted.commands = GetParam().commands;
    const display::WindowId window = screen->createWindow(wanted);
    syncBackend();
    // The five values are flags, functions, decorations, input mode and status. Only functions and
    // decorations change between cases.
    EXPECT_EQ(values32(window, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS"),
              (std::vector<std::uint32_t>{3, GetParam().functions, GetParam().decorations, 0, 0}));
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(probe.get(), window, &hints, &supplied));
    EXPECT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
    EXPECT_EQ(std::vector<int>({hints.min_width, hints.max_width, hints.min_height, hints.max_height}),
              std::vector<int>({300, 300, 150, 150}));
}

// The name lambda turns each case's name into the test's suffix, for example
// Frames/X11FrameHintsTest.TheFrameOffersWhatTheWindowAsksForAndNoMore/MoveOnly.
INSTANTIATE_TEST_SUITE_P(Frames, X11FrameHintsTest,
                         ::testing::Values(FrameHintsCase{"MoveAndCloseOnly", {.close = true}, 4 | 32, 2 | 8 | 16},
                                           FrameHintsCase{"MoveOnly", {}, 4, 2 | 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every top-level window names the one group leader, which carries the
// application's title; and says which process on which machine it belongs to.
TEST_F(X11WindowPropertiesTest, EveryTopLevelWindowNamesTheGroupLeaderTheProcessAndTheMachine) {
    // The title is set before any window exists, so the leader must carry it from the start.
    screen->setApplicationTitle("Plenwyre Vorlanta Screen Saver");
    const display::WindowId windows[] = {
        screen->createWindow(dialog),
        screen->createWindow({{0, 0, 10, 10}, display::Frame::Borderless, true, "", 0, {}})};
    syncBackend();
    char host[256] = {};
    // Reads one byte less than the buffer, so the zeroed last byte keeps the name terminated even
    // if it is cut short.
    gethostname(host, sizeof host - 1);
    const std::vector<std::uint32_t> leader = values32(windows[0], "WM_CLIENT_LEADER", "WINDOW");
    // Asserted rather than expected, because leader[0] is indexed below.
    ASSERT_EQ(leader.size(), 1u);
    for (display::WindowId window : windows) {
        EXPECT_EQ(values32(window, "WM_CLIENT_LEADER", "WINDOW"), leader);
        EXPECT_EQ(values32(window, "_NET_WM_PID", "CARDINAL"),
                  std::vector<std::uint32_t>{static_cast<std::uint32_t>(getpid())});
        EXPECT_EQ(text(property(window, "WM_CLIENT_MACHINE", "STRING")), host);
    }
    // The group hint in WM_HINTS must name the same leader window as the WM_CLIENT_LEADER
    // property.
    XWMHints* hints = XGetWMHints(probe.get(), windows[0]);
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE(hints->flags & WindowGroupHint);
    EXPECT_EQ(hints->window_group, leader[0]);
    XFree(hints);
    // The leader names itself as its own client leader.
    EXPECT_EQ(values32(leader[0], "WM_CLIENT_LEADER", "WINDOW"), leader);
    EXPECT_EQ(values32(leader[0], "_NET_WM_PID", "CARDINAL"),
              std::vector<std::uint32_t>{static_cast<std::uint32_t>(getpid())});
    EXPECT_EQ(text(property(leader[0], "_NET_WM_NAME", "UTF8_STRING")), "Plenwyre Vorlanta Screen Saver");
    EXPECT_EQ(text(property(leader[0], "WM_NAME", "STRING")), "Plenwyre Vorlanta Screen Saver");
    XWindowAttributes attributes{};
    XGetWindowAttributes(probe.get(), leader[0], &attributes);
    // An unmapped leader carries the group's properties without appearing on screen.
    EXPECT_EQ(attributes.map_state, IsUnmapped) << "the leader is never shown";
}

TEST_F(X11WindowPropertiesTest, CaptionIsGivenInUtf8AndToOldManagers) {
    display::WindowSpec wanted = dialog;
    wanted.caption = "Grüße";
    const display::WindowId window = screen->createWindow(wanted);
    syncBackend();
    // Only the UTF-8 property keeps the multibyte text as it is. WM_NAME of type STRING gets
    // Latin-1 bytes instead.
    EXPECT_EQ(text(property(window, "_NET_WM_NAME", "UTF8_STRING")), "Grüße");
    EXPECT_EQ(text(property(window, "WM_NAME", "STRING")),
              "Gr\xFC\xDF"
              "e");  // Latin-1
}

TEST_F(X11WindowPropertiesTest, IconGoesOnWindowsBeforeAndAfterItIsSet) {
    const display::WindowId before = screen->createWindow(dialog);
    // The icon is set between the two creations, so it must reach a window that already exists as
    // well as one made later.
    screen->setIcon(display::Image{2, 1, {0x000000FF, 0x00FF8000}});
    const display::WindowId after = screen->createWindow(dialog);
    syncBackend();
    // Width and height come first, then one value per pixel. The values differ from the image's
    // pixels, so this also fixes how pixels are converted for the property.
    const std::vector<std::uint32_t> expected{2, 1, 0xFFFF0000, 0xFF0080FF};
    EXPECT_EQ(values32(before, "_NET_WM_ICON", "CARDINAL"), expected);
    EXPECT_EQ(values32(after, "_NET_WM_ICON", "CARDINAL"), expected);
}

TEST_F(X11WindowPropertiesTest, BorderlessWindowIsBeyondTheManager) {
    const display::WindowId window =
        screen->createWindow({{0, 0, 10, 10}, display::Frame::Borderless, true, "", 0, {}});
    const display::WindowId managed = screen->createWindow(dialog);
    syncBackend();
    XWindowAttributes attributes{};
    XGetWindowAttributes(probe.get(), window, &attributes);
    // Override-redirect keeps the manager from framing or moving the borderless window, while the
    // dialog stays managed.
    EXPECT_TRUE(attributes.override_redirect);
    XGetWindowAttributes(probe.get(), managed, &attributes);
    EXPECT_FALSE(attributes.override_redirect);
}

// The error box: modal and transient for the window it is about, so that a
// manager keeps it above that window and gives it that window's clicks'
// focus. Over the saver's cover, which a manager stacks above everything it
// manages, the box is beyond the manager too.
TEST_F(X11WindowPropertiesTest, ModalBoxIsTransientForItsOwnerAndModal) {
    for (const bool overCover : {false, true}) {
        SCOPED_TRACE(overCover ? "over the cover" : "over the dialog");
        // The cover is a shown borderless window. The other case owns the box from an ordinary
        // dialog.
        const display::WindowId owner = overCover ? showBorderless({0, 0, 100, 100}, 0) : screen->createWindow(dialog);
        display::WindowSpec wanted = dialog;
        wanted.caption = "vorlanta";
        wanted.owner = owner;
        wanted.kind = display::WindowKind::ErrorBox;
        const display::WindowId box = screen->createWindow(wanted);
        syncBackend();
        Window transientFor = None;
        ASSERT_TRUE(XGetTransientForHint(probe.get(), box, &transientFor));
        EXPECT_EQ(transientFor, owner);
        EXPECT_EQ(text(property(box, "_NET_WM_NAME", "UTF8_STRING")), "vorlanta");
        XWindowAttributes attributes{};
        XGetWindowAttributes(probe.get(), box, &attributes);
        // The box bypasses the manager only when its owner does.
        EXPECT_EQ(attributes.override_redirect != 0, overCover);
        if (overCover) {
            // An override-redirect box gets no manager state or Motif hints to check, so the cover
            // is removed and the loop goes on.
            screen->destroyWindow(owner);
            continue;
        }
        // A managed box must carry exactly the modal state, with the move and close frame as in
        // the first frame-hint case.
        EXPECT_EQ(values32(box, "_NET_WM_STATE", "ATOM"),
                  std::vector<std::uint32_t>{static_cast<std::uint32_t>(probe.atom("_NET_WM_STATE_MODAL"))});
        EXPECT_EQ(values32(box, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS"),
                  (std::vector<std::uint32_t>{3, 4 | 32, 2 | 8 | 16, 0, 0}))
            << "Move and Close only";
    }
}
