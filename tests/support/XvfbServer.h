// An X server of the test's own, on a display number nobody else uses, that
// the test may take away from its clients.
#pragma once

#include <memory>
#include <string>

#include "support/Process.h"

class XvfbServer {
public:
    // Starts the server with one screen of `screen` (WIDTHxHEIGHTxDEPTH) and
    // returns once it accepts clients; `logPath` gets its messages.
    explicit XvfbServer(const std::string& logPath, const std::string& screen = "640x480x24");

    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& name() const { return name_; }
    // Stops the server as an administrator would, and waits until it has gone.
    void stop();
    // SIGSTOP makes the server stop answering, and SIGCONT lets it go on.
    void signal(int number) { server_->signal(number); }

private:
    bool startOn(int number, const std::string& logPath, const std::string& screen);

    std::unique_ptr<Process> server_;
    std::string name_;
};
