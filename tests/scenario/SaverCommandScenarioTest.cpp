// Windows' screen saver switches choose the program's mode there.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProgramFixture.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"

namespace {

// Microseconds in a millisecond: the display's scheduled times count microseconds.
constexpr std::uint64_t ms = 1000;

// One way of starting the program: its arguments, and whether the saver form is expected to show
// rather than the settings form.
struct StartCase {
    const char* name;
    std::vector<std::string> arguments;
    bool saver;
};

// Lets the test listing name each case by its name rather than its bytes.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class SaverCommandScenario : public ProgramFixture, public ::testing::WithParamInterface<StartCase> {};

// At 100 ms the program must still be in its loop with exactly one of the two forms up.
// Terminating from the callback is what lets run return, and `checked` proves the callback ran at
// all.
TEST_P(SaverCommandScenario, TheSwitchChoosesWhichFormShows) {
    bool checked = false;
    screen->at(100 * ms, [&](display::HeadlessDisplay&) {
        ASSERT_NE(ScrnFrm, nullptr);
        ASSERT_NE(CfgFrm, nullptr);
        EXPECT_EQ(ScrnFrm->Visible(), GetParam().saver);
        EXPECT_EQ(CfgFrm->Visible(), !GetParam().saver);
        checked = true;
        Application->Terminate();
    });
    EXPECT_EQ(run(GetParam().arguments), 0);
    EXPECT_TRUE(checked);
}

// "/s" and "-S" both start the saver, so case and the leading sign do not matter. "/c", "/c" with
// a suffix after a colon, no switch and an unknown switch all open the settings dialog.
INSTANTIATE_TEST_SUITE_P(Switches, SaverCommandScenario,
                         ::testing::Values(StartCase{"SlashLower", {"/s"}, true}, StartCase{"Dash", {"-S"}, true},
                                           StartCase{"Settings", {"/c"}, false},
                                           StartCase{"SettingsOwned", {"/c:4660"}, false},
                                           StartCase{"Nothing", {}, false}, StartCase{"Unknown", {"/x"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class PasswordScenario : public ProgramFixture {};

// The saver has no password, so there is none to change.
TEST_F(PasswordScenario, ChangingItEndsAtOnceWithZero) {
    // "/a" must end with 0 before the fixture's `opened` is ever set, so the program never reaches
    // the display.
    EXPECT_EQ(run({"/a"}), 0);
    EXPECT_FALSE(opened);
}

}  // namespace
#endif
