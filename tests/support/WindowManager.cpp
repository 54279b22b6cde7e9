#include "support/WindowManager.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A manager that runs names its own window on the root.
bool managerRuns(const std::string& name) {
    ::Display* display = XOpenDisplay(name.c_str());
    if (!display) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0,
                       1, False, AnyPropertyType, &type, &format, &count, &after, &data);
    const bool runs = data != nullptr && count == 1;
    if (data) XFree(data);
    XCloseDisplay(display);
    return runs;
}

// A manager names itself on the root before it is ready for windows; it is
// ready once it frames a window that is mapped.
bool managerFramesAWindow(const std::string& name) {
    ::Display* display = XOpenDisplay(name.c_str());
    if (!display) return false;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(display, window);
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    bool framed = false;
    for (int attempt = 0; attempt < 20 && !framed; ++attempt) {
        std::this_thread::sleep_for(50ms);
        int count = 0;
        Atom* properties = XListProperties(display, window, &count);
        framed = properties && std::find(properties, properties + count, wmState) != properties + count;
        if (properties) XFree(properties);
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return framed;
}

// Xfwm4 wants a session bus: one of its own, which ends with it, rather than
// one that the bus library would launch for the display and leave behind.
std::vector<std::string> commandOf(Manager manager) {
    if (manager == Manager::Openbox) return {"openbox", "--sm-disable"};
    return {"dbus-run-session", "--", "xfwm4", "--compositor=off", "--sm-client-disable"};
}

}  // namespace

WindowManager::WindowManager(Manager manager, const std::string& display) : manager_(manager) {
    if (manager == Manager::Nothing) return;
    process_ = std::make_unique<Process>(commandOf(manager),
                                         Environment{{"DISPLAY", display},
                                                     {"HOME", home_.path().string()},
                                                     {"XDG_CONFIG_HOME", std::nullopt},
                                                     {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                                                     {"NO_AT_BRIDGE", "1"}},  // no accessibility bus either
                                         (home_.path() / "manager.log").string());
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (managerRuns(display) && managerFramesAWindow(display)) return;
        if (process_->waitFor(50ms)) break;
    }
    throw std::runtime_error("the window manager did not start: " + process_->stderrText());
}
