// What gnome-session knows of the programs that keep the session from being
// idle (a video player while it plays, for instance).
#pragma once

#include <gio/gio.h>

#include <functional>

namespace idle {

class SessionInhibitors {
public:
    // Calls `onRemoved` whenever a program lets go of its inhibitor.
    SessionInhibitors(GDBusConnection* bus, std::function<void()> onRemoved);
    ~SessionInhibitors();
    SessionInhibitors(const SessionInhibitors&) = delete;
    SessionInhibitors& operator=(const SessionInhibitors&) = delete;

    // True while some program keeps the session from being marked idle.
    // Without gnome-session on the bus nothing inhibits, and the first time
    // that happens it is said on standard error.
    bool idleInhibited();

private:
    static void removed(GDBusConnection* bus, const char* sender, const char* path, const char* interface,
                        const char* signal, GVariant* parameters, gpointer self);

    GDBusConnection* bus_;
    std::function<void()> onRemoved_;
    guint subscription_ = 0;
    bool told_ = false;
};

}  // namespace idle
