// A desktop of the test's own: an X server with a screen of the test's
// choosing and, if asked for, a real window manager running on it.
#pragma once

#include <memory>
#include <string>

#include "support/Process.h"
#include "support/TempFolder.h"
#include "support/XvfbServer.h"

enum class Manager { Nothing, Openbox, Xfwm4 };

class PrivateDesktop {
public:
    // Returns once the server accepts clients and the manager manages the screen.
    PrivateDesktop(Manager manager, const std::string& screen);

    const std::string& name() const { return server_.name(); }
    Manager manager() const { return manager_; }

private:
    TempFolder home_{"desktop"};  // the manager's settings and caches
    XvfbServer server_;
    Manager manager_;
    std::unique_ptr<Process> process_;
};
