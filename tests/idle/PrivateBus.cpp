/*
 * Starts a dbus-daemon on a socket named `name` in `folder`, then retries connecting for up to 10
 * seconds, since the socket only appears once the daemon runs. The constructor throws if no
 * connection comes. owned and call both go through that one connection synchronously.
 */
#include "PrivateBus.h"

#include <chrono>
#include <stdexcept>

#include "support/Eventually.h"

using namespace std::chrono_literals;

PrivateBus::PrivateBus(const std::filesystem::path& folder, const std::string& name)
    : address_("unix:path=" + (folder / name).string()) {
    daemon_ = std::make_unique<Process>(
        std::vector<std::string>{"dbus-daemon", "--session", "--nofork", "--address=" + address_}, Environment{},
        (folder / (name + ".log")).string());
    const bool connected = Eventually(
        [&] {
            // Authenticates as a client and registers on the bus so bus methods can be called.
            // Errors are dropped because a failed try just returns nullptr and is retried.
            connection_ = g_dbus_connection_new_for_address_sync(
                address_.c_str(),
                static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                  G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                nullptr, nullptr, nullptr);
            return connection_ != nullptr;
        },
        10s);
    if (!connected) throw std::runtime_error("dbus-daemon did not answer on " + address_);
    // Keeps a closed connection from ending the test process when the daemon goes away.
    g_dbus_connection_set_exit_on_close(connection_, FALSE);
}

PrivateBus::~PrivateBus() {
    // Runs before daemon_, a member, is destroyed.
    if (connection_) g_object_unref(connection_);
}

// Any error, such as a closed connection, gives false rather than throwing.
bool PrivateBus::owned(const std::string& name) const {
    GVariant* reply = g_dbus_connection_call_sync(
        connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", name.c_str()), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (!reply) return false;
    gboolean has = FALSE;
    g_variant_get(reply, "(b)", &has);
    g_variant_unref(reply);
    return has;
}

GVariant* PrivateBus::call(const std::string& service, const std::string& path, const std::string& interfaceMethod,
                           GVariant* parameters) const {
    // "org.gnome.Mutter.IdleMonitor.GetIdletime" splits at its last dot into interface
    // "org.gnome.Mutter.IdleMonitor" and method "GetIdletime".
    const auto dot = interfaceMethod.rfind('.');
    const std::string interface = interfaceMethod.substr(0, dot);
    const std::string method = interfaceMethod.substr(dot + 1);
    GError* failure = nullptr;
    GVariant* reply =
        g_dbus_connection_call_sync(connection_, service.c_str(), path.c_str(), interface.c_str(), method.c_str(),
                                    parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, 10'000, nullptr, &failure);
    if (!reply) {
        const std::string message = failure->message;
        g_error_free(failure);
        throw std::runtime_error(interfaceMethod + " failed: " + message);
    }
    return reply;
}
