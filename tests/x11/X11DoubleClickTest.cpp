// The form library's dialog on the X11 backend, on the test's X server with
// no window manager, makes of two clicks faked with XTest the messages it
// makes on Wayland (the same table as WaylandDoubleClickTest): a second
// click close to the first in time and place is a double click.
#include <gtest/gtest.h>

#include "support/DoubleClicks.h"
#include "support/Eventually.h"
#include "support/Process.h"
#include "support/ScreenProbe.h"
#include "support/TempFolder.h"

using namespace std::chrono_literals;

class X11DoubleClickTest : public ::testing::TestWithParam<DoubleClickCase> {};

TEST_P(X11DoubleClickTest, MakesTheMessagesOfTheTable) {
    ScreenProbe probe;
    TempFolder folder("clicks");
    Process client({VORLANTA_DOUBLE_CLICK_CLIENT, "x11"}, {}, (folder.path() / "clicks.log").string());
    std::optional<Window> window;
    ASSERT_TRUE(Eventually([&] { return (window = probe.findWindow("Clicks")).has_value(); }, 10s, 20ms))
        << client.stderrText();
    display::Point origin;
    Window child = None;
    XTranslateCoordinates(probe.get(), *window, probe.root(), 0, 0, &origin.x, &origin.y, &child);
    const auto click = [&](const std::vector<display::Point>& points) {
        for (const display::Point& p : points) {
            probe.movePointer(origin.x + p.x, origin.y + p.y);
            probe.button(1, true);
            probe.button(1, false);
        }
        probe.sync();
    };
    const display::Point at{50, 40};
    const std::vector<ButtonMessage> messages = clickTwice(GetParam(), at, click, [&] { return client.stderrText(); });
    EXPECT_EQ(namesOf(messages), GetParam().messages) << client.stderrText();
    EXPECT_EQ(pressesApart(messages), std::make_pair(GetParam().apart.x, GetParam().apart.y));
}

INSTANTIATE_TEST_SUITE_P(Clicks, X11DoubleClickTest, ::testing::ValuesIn(doubleClickCases()),
                         [](const auto& info) { return std::string(info.param.name); });
