// swayidle starting the built saver on the compositors that offer the idle
// protocol, nested in an X server of the test's own so that XTest input
// reaches them. swayidle's debug output tells when it started the saver and
// when that saver ended; the saver's protocol log tells when its cover took
// the keyboard, so each step waits for those events.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include "Compositor.h"
#include "support/Eventually.h"
#include "support/Files.h"
#include "support/ProtocolLog.h"
#include "support/ScreenProbe.h"

using namespace std::chrono_literals;

namespace {

// swayidle's idle time, in seconds: the shortest it takes.
constexpr int idleSeconds = 1;

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

struct Desktop {
    const char* name;
    Compositor::Kind kind;
};
void PrintTo(const Desktop& d, std::ostream* os) { *os << d.name; }

class IdleLauncherTest : public testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        skipWithoutTools(GetParam().kind, {"Xvfb", "swayidle"});
        if (IsSkipped()) return;
        compositor = std::make_unique<Compositor>(GetParam().kind, 1, 1, Compositor::Host::Xvfb);
        saverLog = compositor->userFolder("saver") / "vorlanta.log";
    }

    // swayidle as a user runs it, with the saver as its command: -w keeps it
    // from counting the next idle time until the saver has ended.
    std::unique_ptr<Process> startSwayidle() const {
        const std::string saver = "WAYLAND_DEBUG=client exec '" + compositor->program(VORLANTA_EXECUTABLE) +
                                  "' /S 2>>'" + saverLog.string() + "'";
        return compositor->start({"swayidle", "-d", "-w", "timeout", std::to_string(idleSeconds), saver},
                                 "swayidle.log");
    }

    std::size_t coversShown() const { return CountEvents(ReadFile(saverLog), "wl_keyboard", "enter"); }
    static std::size_t saversStarted(const Process& swayidle) {
        return occurrences(swayidle.stderrText(), "Spawned process");
    }
    static std::size_t saversEndedByInput(const Process& swayidle) {
        return occurrences(swayidle.stderrText(), "Process exit status: 0");
    }

    std::unique_ptr<Compositor> compositor;
    std::filesystem::path saverLog;
};

// With an inhibitor held from the start, swayidle starts nothing; once it
// goes, the saver starts after the idle time, a key ends it, and the next
// idle time starts it again.
TEST_P(IdleLauncherTest, StartsTheSaverOnIdleAgainAfterInputAndNotWhileInhibited) {
    auto inhibitor = compositor->start({compositor->program(VORLANTA_IDLE_INHIBITOR)}, "inhibitor.log");
    ASSERT_TRUE(Eventually([&] { return inhibitor->stderrText().find("inhibiting") != std::string::npos; }, 10s))
        << inhibitor->stderrText();
    auto swayidle = startSwayidle();
    ASSERT_TRUE(
        Eventually([&] { return swayidle->stderrText().find("Register with timeout") != std::string::npos; }, 10s))
        << swayidle->stderrText();
    // Neither tool tells of an inhibitor at work: this is a bound, swayidle's
    // idle time passed four times over by the test's clock with no saver.
    EXPECT_FALSE(Eventually([&] { return saversStarted(*swayidle) > 0; }, 4 * 1000ms * idleSeconds, 50ms))
        << "the saver started while an inhibitor was held:\n"
        << swayidle->stderrText();
    inhibitor.reset();

    ScreenProbe& x = compositor->xServer();
    for (std::size_t round = 1; round <= 2; ++round) {
        SCOPED_TRACE("idle time " + std::to_string(round));
        ASSERT_TRUE(Eventually([&] { return coversShown() == round; }, 10s, 20ms))
            << swayidle->stderrText() << ReadFile(saverLog);
        x.tap(XK_q);
        x.sync();
        ASSERT_TRUE(Eventually([&] { return saversEndedByInput(*swayidle) == round; }, 5s, 20ms))
            << swayidle->stderrText();
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, IdleLauncherTest,
                         testing::Values(Desktop{"KWin", Compositor::Kind::KWin},
                                         Desktop{"Cage", Compositor::Kind::Cage}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
