// The program from start to end: the platform's start-up around the entry routine.
#pragma once

#include <functional>
#include <string>

// The display the program is to run on, from the backend that serves it.
struct DisplayChoice {
    // Names the display for the one-copy lock: the same text for every name
    // by which this display can be reached, another text for any other display.
    std::function<std::string()> identity;
    // Installs the display. Called only once the program knows it will run
    // (no other copy holds the lock); may throw.
    std::function<void()> open;
    // The window a host saver runs the program in, as $XSCREENSAVER_WINDOW
    // names it; empty when no host does.
    std::string hostWindow = {};
};

// Runs the program with the given arguments and returns its exit code. An
// error of the display's choice or opening (std::exception) ends it with 1.
int RunProgram(int argc, const char* const* argv, const DisplayChoice& display);
