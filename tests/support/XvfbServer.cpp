#include "support/XvfbServer.h"

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

namespace {

// The server that holds the number, by the lock it writes before it listens.
pid_t lockOwner(int number) {
    std::ifstream lock("/tmp/.X" + std::to_string(number) + "-lock");
    pid_t owner = 0;
    return lock >> owner ? owner : 0;
}

// A lock whose server has died (killed before it could clean up) is no
// obstacle: a new server takes the number over.
bool numberInUse(int number) {
    const pid_t owner = lockOwner(number);
    return owner > 0 && (kill(owner, 0) == 0 || errno == EPERM);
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

// The server exits at once when another one took the number in the meantime;
// until it has, that other one answers at the name, so only the lock tells
// whose server answers.
bool XvfbServer::startOn(int number, const std::string& logPath, const std::string& screen) {
    // Not `":" + ...`, which GCC 12 at -O3 wrongly warns about (-Wrestrict).
    name_ = ':' + std::to_string(number);
    server_ = std::make_unique<Process>(
        std::vector<std::string>{"Xvfb", name_, "-screen", "0", screen, "-noreset", "-nolisten", "tcp"}, Environment{},
        logPath);
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (acceptsClients(name_)) {
            if (lockOwner(number) == server_->pid()) return true;
            break;
        }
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
