// Which Wayland display a copy of the program runs on, as a text that two
// copies on the same compositor agree on: the socket a client connects to.
#pragma once

#include <string>
#include <string_view>

namespace display::wayland {

// The socket that a client connects to for these values of $WAYLAND_DISPLAY
// and $XDG_RUNTIME_DIR: an absolute name as it is, a relative one (by
// default "wayland-0") inside the runtime folder.
std::string waylandSocketPath(std::string_view waylandDisplay, std::string_view runtimeDir);
// That socket's device and inode, so that every spelling of its path (a
// symbolic link, "//" or "/./" in the runtime folder) names one display; its
// path where there is no such socket.
std::string waylandDisplayIdentity(std::string_view waylandDisplay, std::string_view runtimeDir);

}  // namespace display::wayland
