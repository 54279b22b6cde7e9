// A D-Bus message bus of the test's own (a dbus-daemon on a socket in a
// private folder), and the test's connection to it.
#pragma once

#include <gio/gio.h>

#include <filesystem>
#include <memory>
#include <string>

#include "support/Process.h"

class PrivateBus {
public:
    // `name` names the socket and the daemon's log in `folder`.
    PrivateBus(const std::filesystem::path& folder, const std::string& name);
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // What DBUS_SESSION_BUS_ADDRESS (or DBUS_SYSTEM_BUS_ADDRESS) says for it.
    const std::string& address() const { return address_; }
    GDBusConnection* connection() const { return connection_; }
    // True once some program owns `name` on the bus.
    bool owned(const std::string& name) const;
    // Calls a method ("interface.Method") and returns its reply; throws on an error.
    GVariant* call(const std::string& service, const std::string& path, const std::string& interfaceMethod,
                   GVariant* parameters) const;

private:
    std::string address_;
    std::unique_ptr<Process> daemon_;
    GDBusConnection* connection_ = nullptr;
};
