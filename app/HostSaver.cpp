#include "app/HostSaver.h"

#include <cstdlib>

bool InsideHostSaver() {
    const char* window = std::getenv("XSCREENSAVER_WINDOW");
    return window && *window;
}
