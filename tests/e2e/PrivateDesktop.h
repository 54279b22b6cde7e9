// A desktop of the test's own: an X server with a screen of the test's
// choosing and, if asked for, a real window manager running on it.
#pragma once

#include <string>

#include "support/TempFolder.h"
#include "support/WindowManager.h"
#include "support/XvfbServer.h"

class PrivateDesktop {
public:
    // Returns once the server accepts clients and the manager manages the screen.
    PrivateDesktop(Manager manager, const std::string& screen);

    const std::string& name() const { return server_.name(); }
    Manager manager() const { return manager_.manager(); }

private:
    TempFolder home_{"desktop"};  // the server's log
    XvfbServer server_;
    WindowManager manager_;
};
