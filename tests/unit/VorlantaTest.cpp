#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/Vorlanta.h"
#include "support/ScopedEnv.h"
#include "winapi/CommandLine.h"

namespace {

// Outside a host the first argument decides; in a host's window the saver runs
// whatever the host appends, since nobody could use the dialog there.
TEST(VorlantaTest, SaverModeFollowsTheFirstArgumentOutsideAHostAndAlwaysInside) {
    const struct {
        std::vector<const char*> arguments;
        std::optional<std::string> hostWindow;
        bool saver;
    } cases[] = {
        {{"/S"}, std::nullopt, true},
        {{"/s", "--root"}, std::nullopt, true},
        {{}, std::nullopt, false},
        {{"--root"}, std::nullopt, false},
        {{"/c"}, std::nullopt, false},
        {{"--root"}, "", false},  // an empty variable names no window
        {{"--root"}, "0x2a00007", true},
        {{}, "0x2a00007", true},
        {{"-window-id", "0x2a00007"}, "0x2a00007", true},
        {{"/S"}, "0x2a00007", true},
    };
    for (const auto& c : cases) {
        ScopedEnv host("XSCREENSAVER_WINDOW", c.hostWindow);
        std::vector<const char*> argv{"vorlanta"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        SetCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(SaverMode(), c.saver) << (c.arguments.empty() ? "(none)" : c.arguments[0]) << " with "
                                        << c.hostWindow.value_or("(unset)");
    }
}

}  // namespace
