// A real window manager run by a test on an X server, with settings and
// caches in a folder of its own; it ends with the object.
#pragma once

#include <memory>
#include <string>

#include "support/Process.h"
#include "support/TempFolder.h"

enum class Manager { Nothing, Openbox, Xfwm4 };

class WindowManager {
public:
    // Returns once the manager manages the screen of `display` (nothing is
    // started for Manager::Nothing); throws if it does not start.
    WindowManager(Manager manager, const std::string& display);

    Manager manager() const { return manager_; }

private:
    TempFolder home_{"manager"};
    Manager manager_;
    std::unique_ptr<Process> process_;
};
