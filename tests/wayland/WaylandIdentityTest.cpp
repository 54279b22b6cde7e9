/*
 * Checks two things about Wayland display names. First, waylandSocketPath joins a display name to
 * the runtime folder, uses wayland-0 when the name is empty, and takes an absolute name as it
 * stands. Second, waylandDisplayIdentity gives one string for every spelling that reaches the same
 * bound socket, and gives the bare path when no socket exists there.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "display/wayland/WaylandIdentity.h"
#include "support/TempFolder.h"

using display::wayland::waylandDisplayIdentity;
using display::wayland::waylandSocketPath;

namespace fs = std::filesystem;

TEST(WaylandIdentityTest, TheSocketIsWhereAClientConnects) {
    const struct {
        const char* display;
        const char* runtime;
        const char* path;
    } cases[] = {
        {"wayland-1", "/no/such/runtime", "/no/such/runtime/wayland-1"},
        {"wayland-1", "/no/such/runtime/", "/no/such/runtime/wayland-1"},
        {"", "/no/such/runtime", "/no/such/runtime/wayland-0"},  // the default display
        {"/no/such/sockets/wl", "/no/such/runtime",
         "/no/such/sockets/wl"},  // absolute: the runtime folder plays no part
        {"/no/such/sockets/wl", "", "/no/such/sockets/wl"},
    };
    for (const auto& c : cases) {
        // No socket exists under these folders, so the identity must equal the joined path.
        EXPECT_EQ(waylandSocketPath(c.display, c.runtime), c.path) << c.display << " in " << c.runtime;
        EXPECT_EQ(waylandDisplayIdentity(c.display, c.runtime), c.path) << "no such socket: its path names it";
    }
}

namespace {

// A socket bound at `path`, as a compositor makes it; it stays when the
// descriptor closes.
void makeSocket(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address is zeroed and at most size minus one bytes are copied, so sun_path always ends
    // in a null byte.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Binding creates the socket file, and closing the descriptor leaves that file in place for
    // the identity lookups below.
    ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
    close(fd);
}

}  // namespace

TEST(WaylandIdentityTest, EverySpellingOfOneSocketIsOneDisplay) {
    TempFolder temp{"wayland-identity"};
    const std::string runtime = temp.path().string();
    ASSERT_NO_FATAL_FAILURE(makeSocket(temp.path() / "wayland-1"));
    ASSERT_NO_FATAL_FAILURE(makeSocket(temp.path() / "wayland-2"));
    // The relative target resolves against the link's own folder, so "link" reaches wayland-1.
    fs::create_symlink("wayland-1", temp.path() / "link");

    const std::string identity = waylandDisplayIdentity("wayland-1", runtime);
    const struct {
        const char* display;
        std::string runtime;
    } same[] = {
        {"link", runtime},
        {"wayland-1", runtime + "/"},
        {"wayland-1", runtime + "//"},
        {"wayland-1", runtime + "/./"},
        {"wayland-1", "/" + runtime},
        {"./wayland-1", runtime},
    };
    for (const auto& c : same)
        EXPECT_EQ(waylandDisplayIdentity(c.display, c.runtime), identity) << c.display << " in " << c.runtime;
    const std::string absolute = (temp.path() / "wayland-1").string();
    EXPECT_EQ(waylandDisplayIdentity(absolute, ""), identity);
    // A second bound socket in the same folder must not share the first one's identity.
    EXPECT_NE(waylandDisplayIdentity("wayland-2", runtime), identity) << "another compositor";
}
