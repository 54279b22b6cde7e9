/*
 * Asks gnome-session over D-Bus whether the idle flag is inhibited, and passes its
 * InhibitorRemoved signal on to onRemoved. idleInhibited makes a blocking call each time, so the
 * answer is the current state and not a cached one. told_ is the only state kept between calls.
 */
#include "SessionInhibitors.h"

#include <cstdio>

namespace idle {

namespace {

constexpr const char* service = "org.gnome.SessionManager";
constexpr const char* path = "/org/gnome/SessionManager";
constexpr const char* interface = "org.gnome.SessionManager";
// gnome-session's flag for "the session may not be marked idle".
constexpr guint32 idleFlag = 8;

}  // namespace

SessionInhibitors::SessionInhibitors(GDBusConnection* bus, std::function<void()> onRemoved)
    : bus_(bus), onRemoved_(std::move(onRemoved)) {
    subscription_ =
        g_dbus_connection_signal_subscribe(bus_, service, interface, "InhibitorRemoved", path, nullptr,
                                           G_DBUS_SIGNAL_FLAGS_NONE, &SessionInhibitors::removed, this, nullptr);
}

SessionInhibitors::~SessionInhibitors() { g_dbus_connection_signal_unsubscribe(bus_, subscription_); }

bool SessionInhibitors::idleInhibited() {
    GError* failure = nullptr;
    GVariant* reply =
        g_dbus_connection_call_sync(bus_, service, path, interface, "IsInhibited", g_variant_new("(u)", idleFlag),
                                    G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, &failure);
    // A failed call counts as not inhibited, so without gnome-session nothing holds the caller
    // back, and told_ limits the message to one per object.
    if (!reply) {
        if (!told_) {
            std::fprintf(stderr, "vorlanta-idle: cannot ask gnome-session what keeps the session busy (%s)\n",
                         failure->message);
            told_ = true;
        }
        g_error_free(failure);
        return false;
    }
    gboolean inhibited = FALSE;
    g_variant_get(reply, "(b)", &inhibited);
    g_variant_unref(reply);
    return inhibited;
}

void SessionInhibitors::removed(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant*,
                                gpointer self) {
    // The signal's arguments are not read, and any removal triggers the call, so the callee must
    // ask idleInhibited whether other inhibitors remain.
    static_cast<SessionInhibitors*>(self)->onRemoved_();
}

}  // namespace idle
