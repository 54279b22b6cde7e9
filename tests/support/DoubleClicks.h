// Two clicks on a dialog of the form library and the button messages its loop
// makes of them, shared by the tests on X and on Wayland so that both
// backends are held to the same answers: double clicks are decided above the
// backends, timed by the display's clock as the loop takes each press. The
// dialog is double_click_client's, which prints each button message as
// "NAME X Y MICROS" (client pixels, the monotonic clock).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "display/Clock.h"
#include "display/Display.h"
#include "support/Eventually.h"
#include "winapi/DoubleClickDetector.h"

struct DoubleClickCase {
    const char* name;
    display::Point apart;  // from the first click to the second
    bool late;             // the second click comes just after the double-click time
    std::vector<std::string> messages;
};

// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const DoubleClickCase& c, std::ostream* out) { *out << c.name; }

inline std::vector<DoubleClickCase> doubleClickCases() {
    const std::vector<std::string> doubleClick{"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDBLCLK", "WM_LBUTTONUP"};
    const std::vector<std::string> twoClicks{"WM_LBUTTONDOWN", "WM_LBUTTONUP", "WM_LBUTTONDOWN", "WM_LBUTTONUP"};
    constexpr int slack = DoubleClickDetector::slackPixels;
    return {
        {"SamePlace", {0, 0}, false, doubleClick},
        {"AsFarAsTheSlack", {slack, -slack}, false, doubleClick},
        {"TooFarAcross", {slack + 1, 0}, false, twoClicks},
        {"TooFarDown", {0, slack + 1}, false, twoClicks},
        {"TooLate", {0, 0}, true, twoClicks},
    };
}

struct ButtonMessage {
    std::string name;
    display::Point at;
    std::uint64_t micros = 0;
};

// The messages the client has printed so far.
inline std::vector<ButtonMessage> printedButtonMessages(const std::string& printed) {
    std::istringstream lines(printed);
    std::vector<ButtonMessage> messages;
    for (ButtonMessage m; lines >> m.name >> m.at.x >> m.at.y >> m.micros;) messages.push_back(m);
    return messages;
}

// How far the second click's press lay from the first's, as the program saw
// them, in whole pixels across and down.
inline std::pair<int, int> pressesApart(const std::vector<ButtonMessage>& messages) {
    if (messages.size() < 3) return {0, 0};
    return {messages[2].at.x - messages[0].at.x, messages[2].at.y - messages[0].at.y};
}

inline std::vector<std::string> namesOf(const std::vector<ButtonMessage>& messages) {
    std::vector<std::string> names;
    for (const ButtonMessage& m : messages) names.push_back(m.name);
    return names;
}

// Clicks the dialog twice at `at` (client pixels) and then `apart` from it,
// and returns the messages printed once there are four, or what there is
// when the patience runs out. `click` presses and releases the left button
// at each point in turn; clicks that belong together are sent in one go. A
// late second click waits for the first to be taken, then for the clock to
// pass the double-click time from there: the wait lasts as long as the rule
// needs, however slow the machine.
inline std::vector<ButtonMessage> clickTwice(const DoubleClickCase& c, display::Point at,
                                             const std::function<void(const std::vector<display::Point>&)>& click,
                                             const std::function<std::string()>& printed) {
    using namespace std::chrono_literals;
    const display::Point second{at.x + c.apart.x, at.y + c.apart.y};
    std::vector<ButtonMessage> messages;
    const auto await = [&](std::size_t count) {
        Eventually([&] { return (messages = printedButtonMessages(printed())).size() >= count; }, 10s, 20ms);
        return messages.size() >= count;
    };
    if (!c.late) {
        click({at, second});
    } else {
        click({at});
        if (!await(1)) return messages;
        // A millisecond more, since the rule counts whole milliseconds.
        const std::uint64_t due = messages.front().micros + (DoubleClickDetector::doubleClickMillis + 1) * 1000;
        const std::uint64_t now = display::monotonicMicros();
        if (due > now) std::this_thread::sleep_for(std::chrono::microseconds(due - now));
        click({second});
    }
    await(4);
    return messages;
}
