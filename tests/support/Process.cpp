/*
 * Starts a program in a child process with a changed environment and its output going to a log
 * file, makes the child lead its own process group, and later polls for its exit status or kills
 * the whole group. The path, the argv and envp arrays and the log descriptor are all built before
 * fork, so between fork and exec the child only sets up descriptors and its group. status_ is set
 * once waitFor reaps the child, so signal skips a reaped pid and the destructor does not wait for
 * it again.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include "support/Eventually.h"
#include "support/Files.h"

extern char** environ;

namespace {

std::vector<std::string> environmentWith(const Environment& changes) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        // Entries without '=' are dropped, and a later duplicate name overwrites an earlier one.
        if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
    }
    for (const auto& [name, value] : changes) {
        if (value) variables[name] = *value;
        else variables.erase(name);
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : variables) result.push_back(name + "=" + value);
    return result;
}

// Resolved before the fork, so the child has nothing to do but exec.
std::string pathOf(const std::string& program) {
    // A name holding '/' is taken as a path and not searched for.
    if (program.find('/') != std::string::npos) return program;
    std::istringstream folders(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::string candidate = folder + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    throw std::runtime_error("no program " + program + " in PATH");
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    // The pointers point into `texts`, which must outlive them. The constructor keeps both vectors
    // alive until execve.
    for (auto& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// A child that exits with 3 gives 3; one killed by SIGKILL (9) gives 137.
int statusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

}  // namespace

Process::Process(const std::vector<std::string>& argv, const Environment& changes, std::string stderrPath)
    : stderrPath_(std::move(stderrPath)) {
    const std::string path = pathOf(argv.front());
    std::vector<std::string> arguments = argv;
    std::vector<std::string> variables = environmentWith(changes);
    std::vector<char*> argp = pointersTo(arguments);
    std::vector<char*> envp = pointersTo(variables);
    // O_CLOEXEC keeps this descriptor out of later children. The dup2 copies made in the child are
    // not close-on-exec, so they survive the exec.
    const int log = open(stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (log < 0) throw std::runtime_error("cannot create " + stderrPath_);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // A test runner killed at its time limit must not leave a saver
        // holding the screen for the tests that follow.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, the child has already been reparented and
        // would never get the signal, so it quits.
        if (getppid() != parent) _exit(127);
        setpgid(0, 0);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        // As from a desktop: nothing open but standard input, output and
        // error, so that the descriptors the program gets do not depend on
        // what the test had open.
        close_range(3, ~0U, 0);
        execve(path.c_str(), argp.data(), envp.data());
        _exit(127);
    }
    close(log);
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    // Run on both sides, so the group exists before any kill(-pid_), whichever call runs first.
    setpgid(pid_, pid_);  // either side may come first
}

Process::~Process() {
    // A negative pid signals the whole group, including any children the program started.
    kill(-pid_, SIGKILL);
    if (status_) return;
    int raw = 0;
    waitpid(pid_, &raw, 0);
}

void Process::signal(int number) {
    if (!status_) kill(pid_, number);
}

std::optional<int> Process::waitFor(std::chrono::milliseconds limit) {
    Eventually(
        [this] {
            int raw = 0;
            // With WNOHANG, waitpid returns 0 while the child runs; only a return of pid_ means it
            // was reaped.
            if (!status_ && waitpid(pid_, &raw, WNOHANG) == pid_) status_ = statusOf(raw);
            return status_.has_value();
        },
        limit, std::chrono::milliseconds(5));
    return status_;
}

bool Process::keepsRunningFor(std::chrono::milliseconds span) { return !waitFor(span); }

std::string Process::stderrText() const { return ReadFile(stderrPath_); }
