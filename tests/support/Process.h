// A program started by a test, and the guard that makes sure it is gone when
// the test ends, whether the test passed, failed or threw.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Variables to set for the child; an empty optional removes the variable.
using Environment = std::map<std::string, std::optional<std::string>>;

class Process {
public:
    // Starts `argv` (a bare program name is looked up in PATH) with the test's
    // environment changed by `changes`, its standard error (and output, which
    // must not hold the test runner's pipe open) going to `stderrPath`. It
    // leads a process group of its own with whatever it starts.
    Process(const std::vector<std::string>& argv, const Environment& changes, std::string stderrPath);
    // Kills the program if it still runs, and everything left in its group
    // (a compositor's panels outlive it otherwise), and reaps it.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    void signal(int number);
    // The exit status once the program has ended within `limit`: its exit
    // code, or 128 plus the signal that ended it.
    std::optional<int> waitFor(std::chrono::milliseconds limit);
    // True when the program is still running once `span` has passed.
    bool keepsRunningFor(std::chrono::milliseconds span);
    std::string stderrText() const;

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string stderrPath_;
};
