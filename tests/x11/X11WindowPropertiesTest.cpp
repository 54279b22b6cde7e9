#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>

#include "X11Fixture.h"
#include "display/x11/X11WindowProperties.h"

using display::x11::classNamesOf;

namespace {
struct ClassCase {
    const char* module;
    const char* name;
    const char* klass;
};
void PrintTo(const ClassCase& c, std::ostream* os) { *os << '"' << c.module << '"'; }
}  // namespace

class ClassNamesTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ClassNamesTest, ModuleNameGivesTheWindowClass) {
    const auto names = classNamesOf(GetParam().module);
    EXPECT_EQ(names.name, GetParam().name);
    EXPECT_EQ(names.klass, GetParam().klass);
}

INSTANTIATE_TEST_SUITE_P(Modules, ClassNamesTest,
                         ::testing::Values(ClassCase{"VORLANTA", "vorlanta", "Vorlanta"},
                                           ClassCase{"vorlanta", "vorlanta", "Vorlanta"}, ClassCase{"X", "x", "X"},
                                           ClassCase{"", "", ""}));

// What the window manager and the desktop read off the program's windows.
class X11WindowPropertiesTest : public X11Fixture {
protected:
    std::vector<unsigned char> property(display::WindowId window, const char* name, const char* type) {
        Atom actual = None;
        auto value = probe.property(window, name, actual);
        EXPECT_EQ(actual, probe.atom(type)) << name;
        return value.value_or(std::vector<unsigned char>{});
    }
    // Xlib hands 32-bit values out as longs.
    std::vector<std::uint32_t> values32(display::WindowId window, const char* name, const char* type) {
        auto bytes = property(window, name, type);
        std::vector<long> longs(bytes.size() / sizeof(long));
        std::memcpy(longs.data(), bytes.data(), longs.size() * sizeof(long));
        return std::vector<std::uint32_t>(longs.begin(), longs.end());
    }
    static std::string text(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

    const display::WindowSpec dialog{{120, 80, 300, 150}, display::Frame::Dialog, false, "Vorlanta – Einstellung", 0,
                                     {.close = true}};
};

TEST_F(X11WindowPropertiesTest, EveryWindowCarriesTheProgramsClass) {
    for (const auto& wanted :
         {dialog, display::WindowSpec{{0, 0, 10, 10}, display::Frame::Borderless, true, "", 0, {}}}) {
        const display::WindowId window = screen->createWindow(wanted);
        syncBackend();
        EXPECT_EQ(text(property(window, "WM_CLASS", "STRING")), std::string("vorlanta\0Vorlanta\0", 18));
    }
}

TEST_F(X11WindowPropertiesTest, DialogIsAFixedSizeDialogThatCanBeClosed) {
    const display::WindowId window = screen->createWindow(dialog);
    syncBackend();
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_TRUE(XGetWMNormalHints(probe.get(), window, &hints, &supplied));
    EXPECT_EQ(hints.flags & (PMinSize | PMaxSize), PMinSize | PMaxSize);
    EXPECT_EQ(std::vector<int>({hints.min_width, hints.max_width, hints.min_height, hints.max_height}),
              std::vector<int>({300, 300, 150, 150}));
    EXPECT_EQ(values32(window, "_NET_WM_WINDOW_TYPE", "ATOM"),
              std::vector<std::uint32_t>{static_cast<std::uint32_t>(probe.atom("_NET_WM_WINDOW_TYPE_DIALOG"))});
    EXPECT_EQ(values32(window, "WM_PROTOCOLS", "ATOM"),
              std::vector<std::uint32_t>{static_cast<std::uint32_t>(probe.atom("WM_DELETE_WINDOW"))});
}

TEST_F(X11WindowPropertiesTest, CaptionIsGivenInUtf8AndToOldManagers) {
    display::WindowSpec wanted = dialog;
    wanted.caption = "Grüße";
    const display::WindowId window = screen->createWindow(wanted);
    syncBackend();
    EXPECT_EQ(text(property(window, "_NET_WM_NAME", "UTF8_STRING")), "Grüße");
    EXPECT_EQ(text(property(window, "WM_NAME", "STRING")),
              "Gr\xFC\xDF"
              "e");  // Latin-1
}

TEST_F(X11WindowPropertiesTest, IconGoesOnWindowsBeforeAndAfterItIsSet) {
    const display::WindowId before = screen->createWindow(dialog);
    screen->setIcon(display::Image{2, 1, {0x000000FF, 0x00FF8000}});
    const display::WindowId after = screen->createWindow(dialog);
    syncBackend();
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
    EXPECT_TRUE(attributes.override_redirect);
    XGetWindowAttributes(probe.get(), managed, &attributes);
    EXPECT_FALSE(attributes.override_redirect);
}
