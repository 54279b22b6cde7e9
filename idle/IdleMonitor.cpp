/*
 * Keeps one idle watch registered with mutter's idle monitor over D-Bus and turns its WatchFired
 * signals into calls of onIdle. The constructor subscribes to the signal and watches the service
 * name. appeared adds the watch, vanished forgets it and setThreshold replaces it. watch_ is the
 * state they share: fired acts only on the number it holds, so signals for other or old watches do
 * nothing.
 */
#include "IdleMonitor.h"

#include <cstdio>

namespace idle {

namespace {

constexpr const char* service = "org.gnome.Mutter.IdleMonitor";
constexpr const char* path = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* interface = "org.gnome.Mutter.IdleMonitor";

}  // namespace

IdleMonitor::IdleMonitor(GDBusConnection* bus, std::chrono::milliseconds threshold, std::function<void()> onIdle)
    : bus_(bus), threshold_(threshold), onIdle_(std::move(onIdle)) {
    // The subscription filters by sender, path and interface but not by watch number; fired does
    // that.
    subscription_ = g_dbus_connection_signal_subscribe(bus_, service, interface, "WatchFired", path, nullptr,
                                                       G_DBUS_SIGNAL_FLAGS_NONE, &IdleMonitor::fired, this, nullptr);
    // Adds the watch now, since the monitor is there, and again whenever a new one appears.
    nameWatch_ = g_bus_watch_name_on_connection(bus_, service, G_BUS_NAME_WATCHER_FLAGS_NONE, &IdleMonitor::appeared,
                                                &IdleMonitor::vanished, this, nullptr);
}

IdleMonitor::~IdleMonitor() {
    g_bus_unwatch_name(nameWatch_);
    g_dbus_connection_signal_unsubscribe(bus_, subscription_);
}

std::optional<std::chrono::milliseconds> IdleMonitor::idleTime(GDBusConnection* bus, std::string& error) {
    GError* failure = nullptr;
    GVariant* reply =
        g_dbus_connection_call_sync(bus, service, path, interface, "GetIdletime", nullptr, G_VARIANT_TYPE("(t)"),
                                    G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, &failure);
    // On failure the call sets failure, whose message is copied into error before it is freed.
    if (!reply) {
        error = failure->message;
        g_error_free(failure);
        return std::nullopt;
    }
    guint64 milliseconds = 0;
    g_variant_get(reply, "(t)", &milliseconds);
    g_variant_unref(reply);
    return std::chrono::milliseconds(milliseconds);
}

void IdleMonitor::setThreshold(std::chrono::milliseconds threshold) {
    threshold_ = threshold;
    // While the monitor is absent, watch_ is already 0 and removeWatch returns at once; appeared
    // later adds a watch with the new threshold_.
    removeWatch();
    if (present_) addWatch();
}

void IdleMonitor::addWatch() {
    GError* failure = nullptr;
    GVariant* reply = g_dbus_connection_call_sync(
        bus_, service, path, interface, "AddIdleWatch", g_variant_new("(t)", static_cast<guint64>(threshold_.count())),
        G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, &failure);
    // No number is stored on refusal, so onIdle stays silent until setThreshold or a new
    // appearance adds a watch.
    if (!reply) {
        std::fprintf(stderr, "vorlanta-idle: the idle monitor refused a watch: %s\n", failure->message);
        g_error_free(failure);
        return;
    }
    g_variant_get(reply, "(u)", &watch_);
    g_variant_unref(reply);
}

void IdleMonitor::removeWatch() {
    if (watch_ == 0) return;
    // Forgetting the number is what counts: a late firing of the old watch is ignored.
    g_dbus_connection_call(bus_, service, path, interface, "RemoveWatch", g_variant_new("(u)", watch_), nullptr,
                           G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, nullptr, nullptr);
    watch_ = 0;
}

void IdleMonitor::appeared(GDBusConnection*, const char*, const char*, gpointer self) {
    auto* monitor = static_cast<IdleMonitor*>(self);
    monitor->present_ = true;
    monitor->addWatch();
}

void IdleMonitor::vanished(GDBusConnection*, const char*, gpointer self) {
    auto* monitor = static_cast<IdleMonitor*>(self);
    // Only a monitor that held our watch is reported, so a monitor absent from the start prints
    // nothing.
    const bool watching = monitor->watch_ != 0;
    monitor->present_ = false;
    monitor->watch_ = 0;
    if (watching) std::fprintf(stderr, "vorlanta-idle: the idle monitor has gone; waiting for it to come back\n");
}

void IdleMonitor::fired(GDBusConnection*, const char*, const char*, const char*, const char*, GVariant* parameters,
                        gpointer self) {
    auto* monitor = static_cast<IdleMonitor*>(self);
    // Arguments of another type are dropped here rather than handed to g_variant_get with a
    // mismatched format.
    if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(u)"))) return;
    guint32 id = 0;
    g_variant_get(parameters, "(u)", &id);
    // The id != 0 test keeps a firing from reaching onIdle while watch_ is 0.
    if (id != 0 && id == monitor->watch_) monitor->onIdle_();
}

}  // namespace idle
