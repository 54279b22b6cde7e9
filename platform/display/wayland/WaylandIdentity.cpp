#include "display/wayland/WaylandIdentity.h"

#include <sys/stat.h>

namespace display::wayland {

std::string waylandSocketPath(std::string_view waylandDisplay, std::string_view runtimeDir) {
    const std::string_view name = waylandDisplay.empty() ? "wayland-0" : waylandDisplay;
    if (name.front() == '/') return std::string(name);
    std::string path(runtimeDir);
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(name);
}

// The socket's device and inode are the same however its path is spelled,
// through a link or not.
std::string waylandDisplayIdentity(std::string_view waylandDisplay, std::string_view runtimeDir) {
    const std::string path = waylandSocketPath(waylandDisplay, runtimeDir);
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return path;
    return "wayland socket " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
}

}  // namespace display::wayland
