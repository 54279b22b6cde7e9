#include "app/HostSaver.h"

#include <cstdlib>

std::string HostSaverWindow() {
    const char* window = std::getenv("XSCREENSAVER_WINDOW");
    return window ? window : "";
}

bool InsideHostSaver() { return !HostSaverWindow().empty(); }
