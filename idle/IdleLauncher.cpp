/*
 * Joins two triggers to one start of the saver: the monitor's call when the threshold passes, and
 * gnome-session's call when an inhibitor goes, where the idle time is asked for directly.
 */
#include "IdleLauncher.h"

namespace idle {

IdleLauncher::IdleLauncher(GDBusConnection* bus, std::chrono::milliseconds timeout, std::string ownFolder)
    : bus_(bus),
      timeout_(timeout),
      saver_(std::move(ownFolder)),
      inhibitors_(bus, [this] { inhibitorRemoved(); }),
      monitor_(bus, timeout, [this] { sessionIdle(); }) {}

void IdleLauncher::setTimeout(std::chrono::milliseconds timeout) {
    // Kept here too because inhibitorRemoved compares the measured idle time against timeout_, not
    // against the monitor's threshold.
    timeout_ = timeout;
    monitor_.setThreshold(timeout);
}

void IdleLauncher::sessionIdle() {
    if (saver_.running() || inhibitors_.idleInhibited()) return;
    saver_.start();
}

void IdleLauncher::inhibitorRemoved() {
    if (saver_.running() || inhibitors_.idleInhibited()) return;
    std::string error;
    const auto idle = IdleMonitor::idleTime(bus_, error);
    if (idle && *idle >= timeout_) saver_.start();
}

}  // namespace idle
