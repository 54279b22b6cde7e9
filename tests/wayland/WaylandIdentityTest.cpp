#include <gtest/gtest.h>

#include "display/wayland/WaylandIdentity.h"

using display::wayland::waylandDisplayIdentity;

TEST(WaylandIdentityTest, IsThePathOfTheSocketAClientConnectsTo) {
    const struct {
        const char* display;
        const char* runtime;
        const char* identity;
    } cases[] = {
        {"wayland-1", "/run/user/1000", "/run/user/1000/wayland-1"},
        {"wayland-1", "/run/user/1000/", "/run/user/1000/wayland-1"},
        {"", "/run/user/1000", "/run/user/1000/wayland-0"},        // the default display
        {"/tmp/sockets/wl", "/run/user/1000", "/tmp/sockets/wl"},  // absolute: the runtime folder plays no part
        {"/tmp/sockets/wl", "", "/tmp/sockets/wl"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(waylandDisplayIdentity(c.display, c.runtime), c.identity) << c.display << " in " << c.runtime;
    }
}
