#include "XvfbServer.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A lock whose server has died (killed before it could clean up) is no
// obstacle: a new server takes the number over.
bool numberInUse(int number) {
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    pid_t owner = 0;
    return lock >> owner && owner > 0 && (kill(owner, 0) == 0 || errno == EPERM);
}

bool acceptsClients(const std::string& name) {
    ::Display* display = XOpenDisplay(name.c_str());
    if (!display) return false;
    XCloseDisplay(display);
    return true;
}

}  // namespace

XvfbServer::XvfbServer(const std::string& logPath, const std::string& screen) {
    // Far above the numbers that the test command's own servers take.
    for (int number = 300; number < 400; ++number) {
        if (!numberInUse(number) && startOn(number, logPath, screen)) return;
    }
    throw std::runtime_error("could not start Xvfb on any display from :300 to :399");
}

// The server exits at once when another one took the number in the meantime.
bool XvfbServer::startOn(int number, const std::string& logPath, const std::string& screen) {
    char name[16];
    std::snprintf(name, sizeof name, ":%d", number);  // GCC 12 warns wrongly about ":" + std::to_string
    name_ = name;
    server_ = std::make_unique<Process>(
        std::vector<std::string>{"Xvfb", name_, "-screen", "0", screen, "-noreset", "-nolisten", "tcp"}, Environment{},
        logPath);
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (acceptsClients(name_)) return true;
        if (server_->waitFor(50ms)) break;
    }
    server_.reset();
    return false;
}

// Stopped, not killed, so that it removes its lock and socket.
XvfbServer::~XvfbServer() {
    if (server_) stop();
}

void XvfbServer::stop() {
    server_->signal(SIGTERM);
    server_->waitFor(10s);
    server_.reset();
}
