// The program from start to end: the platform's start-up around the entry routine.
#pragma once

#include <functional>

// Runs the program with the given arguments and returns its exit code.
// `openDisplay` installs the display to run on; it is called only once the
// program knows it will run (no other copy holds the lock) and may throw.
int RunProgram(int argc, const char* const* argv, const std::function<void()>& openDisplay);
