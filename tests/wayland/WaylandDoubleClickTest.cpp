// The form library's dialog on the Wayland backend, on sway, makes of two
// clicks the messages it makes on X (the same table as X11DoubleClickTest):
// a second click close to the first in time and place is a double click.
#include <gtest/gtest.h>

#include "Compositor.h"
#include "support/DoubleClicks.h"
#include "support/Eventually.h"

using namespace std::chrono_literals;

namespace {
constexpr display::Color face = 0xC0C0C0;
}  // namespace

class SwayDoubleClickTest : public ::testing::TestWithParam<DoubleClickCase> {};

TEST_P(SwayDoubleClickTest, MakesTheMessagesOfTheTable) {
    skipWithoutTools(Compositor::Kind::Sway);
    if (IsSkipped()) return;
    Compositor sway(Compositor::Kind::Sway, 1);
    auto client = sway.start({sway.program(VORLANTA_DOUBLE_CLICK_CLIENT), "wayland"}, "clicks.log");
    // Clicked once shown: the compositor shows the dialog's face where it says
    // the dialog is (clicks sent as soon as it is listed were seen to go nowhere).
    std::optional<Compositor::Toplevel> shown;
    ASSERT_TRUE(Eventually(
        [&] {
            return (shown = sway.toplevel("Clicks")).has_value() && shown->focused &&
                   sway.screenshot().at(shown->content.x + 2, shown->content.y + 2) == face;
        },
        10s, 50ms))
        << client->stderrText();
    // One swaymsg for the clicks that belong together, its commands run in turn.
    const auto click = [&](const std::vector<display::Point>& points) {
        std::vector<std::string> words;
        for (const display::Point& p : points) {
            if (!words.empty()) words.push_back(";");
            words.insert(words.end(), {"seat", "-", "cursor", "set", std::to_string(shown->content.x + p.x),
                                       std::to_string(shown->content.y + p.y), ";", "seat", "-", "cursor", "press",
                                       "button1", ";", "seat", "-", "cursor", "release", "button1"});
        }
        sway.swaymsg(words);
    };
    const display::Point at{50, 40};
    const std::vector<ButtonMessage> messages = clickTwice(GetParam(), at, click, [&] { return client->stderrText(); });
    EXPECT_EQ(namesOf(messages), GetParam().messages) << client->stderrText();
    EXPECT_EQ(pressesApart(messages), std::make_pair(GetParam().apart.x, GetParam().apart.y));
}

INSTANTIATE_TEST_SUITE_P(Clicks, SwayDoubleClickTest, ::testing::ValuesIn(doubleClickCases()),
                         [](const auto& info) { return std::string(info.param.name); });
