// Starts the saver when the session has been idle long enough, unless it is
// already running or a program keeps the session busy; a session still idle
// when the last such program lets go gets the saver then.
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <string>

#include "IdleMonitor.h"
#include "SaverProcess.h"
#include "SessionInhibitors.h"

namespace idle {

class IdleLauncher {
public:
    IdleLauncher(GDBusConnection* bus, std::chrono::milliseconds timeout, std::string ownFolder);
    void setTimeout(std::chrono::milliseconds timeout);

private:
    void sessionIdle();
    void inhibitorRemoved();

    GDBusConnection* bus_;
    std::chrono::milliseconds timeout_;
    SaverProcess saver_;
    SessionInhibitors inhibitors_;
    IdleMonitor monitor_;
};

}  // namespace idle
