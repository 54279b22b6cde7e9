/*
 * Checks ChooseBackend against a table of environments and saver modes, one named test per row. It
 * also checks that an unknown forced backend raises invalid_argument with the value quoted in the
 * message. In the table, Wayland is chosen when a Wayland variable is set and X11 otherwise. A
 * host saver window outranks Wayland only in saver mode. A forced value is taken over everything
 * else, with the second field of the choice set to true.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/BackendChoice.h"

namespace {
struct ChoiceCase {
    const char* name;
    BackendEnvironment environment;
    bool saverMode;
    BackendChoice choice;
};
// Lets gtest print a failing case by its name rather than its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }
}  // namespace

class BackendChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(BackendChoiceTest, FollowsTheEnvironment) {
    EXPECT_EQ(ChooseBackend(GetParam().environment, GetParam().saverMode), GetParam().choice);
}

// Choices reached without a forced value carry false here; only the rows with a forced value
// expect true.
constexpr BackendChoice x11{Backend::X11, false};
constexpr BackendChoice wayland{Backend::Wayland, false};

INSTANTIATE_TEST_SUITE_P(
    Environments, BackendChoiceTest,
    ::testing::Values(
        ChoiceCase{"Nothing", {}, true, x11},
        ChoiceCase{"WaylandDisplay", {.waylandDisplay = "wayland-1"}, true, wayland},
        ChoiceCase{"WaylandSocket", {.waylandSocket = "5"}, true, wayland},
        ChoiceCase{"WaylandDisplayForTheDialog", {.waylandDisplay = "wayland-1"}, false, wayland},
        ChoiceCase{"NothingForTheDialog", {}, false, x11},
        // A host's window given to the dialog means nothing to it.
        ChoiceCase{"HostWindowForTheDialog",
                   {.waylandDisplay = "wayland-1", .xscreensaverWindow = "0x400001"},
                   false,
                   wayland},
        // Inside a host saver's window, which is an X window.
        ChoiceCase{"HostWindow", {.waylandDisplay = "wayland-1", .xscreensaverWindow = "0x400001"}, true, x11},
        ChoiceCase{"ForcedX11", {.forced = "x11", .waylandDisplay = "wayland-1"}, true, {Backend::X11, true}},
        ChoiceCase{"ForcedWayland", {.forced = "wayland"}, true, {Backend::Wayland, true}},
        ChoiceCase{"ForcedWaylandForTheDialog", {.forced = "wayland"}, false, {Backend::Wayland, true}},
        ChoiceCase{"ForcedWaylandInAHostWindow",
                   {.forced = "wayland", .xscreensaverWindow = "0x400001"},
                   true,
                   {Backend::Wayland, true}}),
    [](const auto& info) { return info.param.name; });

TEST(BackendChoiceErrorTest, AnUnknownForcedBackendIsAnErrorThatNamesIt) {
    // Matching is exact, so a different case, a trailing space or an unknown name each throw.
    for (const char* value : {"X11", "wayland ", "gtk"}) {
        try {
            ChooseBackend(BackendEnvironment{.forced = value}, true);
            ADD_FAILURE() << "accepted " << value;
        } catch (const std::invalid_argument& error) {
            // The message must quote the value exactly as given, trailing space included.
            EXPECT_NE(std::string(error.what()).find(std::string("\"") + value + "\""), std::string::npos)
                << error.what();
        }
    }
}
