// vorlanta-idle [MINUTES]: starts the screen saver when a GNOME session has
// been idle for MINUTES, and again after each later idle spell.
#include <gio/gio.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "BlankDelay.h"
#include "IdleLauncher.h"
#include "IdleMonitor.h"
#include "Minutes.h"
#include "Timeout.h"

namespace {

constexpr int usageExitCode = 2;

void printUsage(FILE* stream) {
    std::fprintf(stream,
                 "usage: vorlanta-idle [MINUTES]\n"
                 "Starts the screen saver (vorlanta /S) when the GNOME session has been idle for MINUTES,\n"
                 "a number from %g to %g such as 5 or 0.5. Without it: a minute before GNOME blanks the screen.\n",
                 idle::shortestMinutes, idle::longestMinutes);
}

// The folder of this program's own executable, where the saver is installed beside it.
std::string ownFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

double minutesOf(std::chrono::milliseconds time) { return static_cast<double>(time.count()) / 60'000; }

// Reads the optional MINUTES into `asked`; false after a usage message for bad arguments.
bool readArguments(int argc, char** argv, std::optional<std::chrono::milliseconds>& asked) {
    if (argc > 2) {
        printUsage(stderr);
        return false;
    }
    if (argc == 2) {
        asked = idle::parseMinutes(argv[1]);
        if (!asked) {
            std::fprintf(stderr, "vorlanta-idle: '%s' is not a number of minutes from %g to %g\n", argv[1],
                         idle::shortestMinutes, idle::longestMinutes);
            printUsage(stderr);
            return false;
        }
    }
    return true;
}

// The idle time to wait for under GNOME's present blank delay, saying so when the delay shortens it.
std::chrono::milliseconds chooseTimeout(std::optional<std::chrono::milliseconds> asked,
                                        const idle::BlankDelay& blankDelay) {
    const auto delay = blankDelay.current();
    const auto timeout = idle::chooseTimeout(asked, delay);
    if (timeout.shortened)
        std::fprintf(stderr, "vorlanta-idle: GNOME blanks the screen after %g minutes; starting the saver after %g\n",
                     minutesOf(delay), minutesOf(timeout.idle));
    return timeout.idle;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        printUsage(stdout);
        return 0;
    }
    std::optional<std::chrono::milliseconds> asked;
    if (!readArguments(argc, argv, asked)) return usageExitCode;

    GError* failure = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &failure);
    if (!bus) {
        std::fprintf(stderr, "vorlanta-idle: no D-Bus session bus: %s\n", failure->message);
        g_error_free(failure);
        return 1;
    }
    std::string error;
    if (!idle::IdleMonitor::idleTime(bus, error)) {
        std::fprintf(stderr,
                     "vorlanta-idle: no idle monitor on the session bus (GNOME's org.gnome.Mutter.IdleMonitor): %s\n",
                     error.c_str());
        g_object_unref(bus);
        return 1;
    }
    idle::BlankDelay blankDelay;
    idle::IdleLauncher launcher(bus, chooseTimeout(asked, blankDelay), ownFolder());
    blankDelay.onChange([&] { launcher.setTimeout(chooseTimeout(asked, blankDelay)); });
    GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(loop);
    return 0;
}
