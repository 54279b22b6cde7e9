// The session's idle time, as mutter's idle monitor on the session bus tells
// it: how long since the last input, and a call when it passes a threshold.
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace idle {

class IdleMonitor {
public:
    // Calls `onIdle` each time the session has been idle for `threshold`
    // since its last input. The monitor must be on the bus: see `idleTime`.
    IdleMonitor(GDBusConnection* bus, std::chrono::milliseconds threshold, std::function<void()> onIdle);
    ~IdleMonitor();
    IdleMonitor(const IdleMonitor&) = delete;
    IdleMonitor& operator=(const IdleMonitor&) = delete;

    // From now on calls `onIdle` after `threshold` instead.
    void setThreshold(std::chrono::milliseconds threshold);

    // The time since the last input, or nothing with the reason in `error`
    // when no idle monitor answers on this bus.
    static std::optional<std::chrono::milliseconds> idleTime(GDBusConnection* bus, std::string& error);

private:
    void addWatch();
    void removeWatch();
    static void appeared(GDBusConnection* bus, const char* name, const char* owner, gpointer self);
    static void vanished(GDBusConnection* bus, const char* name, gpointer self);
    static void fired(GDBusConnection* bus, const char* sender, const char* path, const char* interface,
                      const char* signal, GVariant* parameters, gpointer self);

    GDBusConnection* bus_;
    std::chrono::milliseconds threshold_;
    std::function<void()> onIdle_;
    guint nameWatch_ = 0;
    guint subscription_ = 0;
    // The monitor's number for our idle watch, 0 while there is none; a new
    // monitor (after GNOME Shell restarts) knows none of the old watches.
    guint32 watch_ = 0;
    bool present_ = false;
};

}  // namespace idle
