#include "display/wayland/WaylandIdentity.h"

namespace display::wayland {

std::string waylandDisplayIdentity(std::string_view waylandDisplay, std::string_view runtimeDir) {
    const std::string_view name = waylandDisplay.empty() ? "wayland-0" : waylandDisplay;
    if (name.front() == '/') return std::string(name);
    std::string path(runtimeDir);
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(name);
}

}  // namespace display::wayland
