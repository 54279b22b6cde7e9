#include "GnomeSession.h"

#include <unistd.h>

#include <stdexcept>

#include "support/Eventually.h"
#include "support/Files.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* mutterName = "org.gnome.Mutter.IdleMonitor";
constexpr const char* sessionManager = "/usr/libexec/gnome-session-binary";
constexpr const char* remoteDesktop = "org.gnome.Mutter.RemoteDesktop";

void waitFor(const std::function<bool()>& holds, const std::string& what) {
    if (!Eventually(holds, 30s, 50ms)) throw std::runtime_error("the session did not start: " + what);
}

}  // namespace

std::vector<std::string> GnomeSession::missingPrograms() {
    std::vector<std::string> missing;
    for (const char* program :
         {"/usr/bin/dbus-daemon", "/usr/bin/mutter", sessionManager, "/usr/bin/gnome-session-inhibit"})
        if (access(program, X_OK) != 0) missing.push_back(program);
    return missing;
}

GnomeSession::GnomeSession() {
    const fs::path runtime = folder() / "run";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    fs::create_directories(folder() / "home");
    // A session with no component of its own: only the session manager and its inhibitors.
    const fs::path sessions = folder() / "data" / "gnome-session" / "sessions";
    fs::create_directories(sessions);
    WriteFile(sessions / "vorlanta-test.session", "[GNOME Session]\nName=Test\nRequiredComponents=\n");
    systemBus_ = std::make_unique<PrivateBus>(folder(), "system-bus");
    bus_ = std::make_unique<PrivateBus>(folder(), "session-bus");

    startCompositor();
    Environment env = environment();
    env["XDG_DATA_DIRS"] = (folder() / "data").string() + ":/usr/share";
    sessionManager_ =
        std::make_unique<Process>(std::vector<std::string>{sessionManager, "--builtin", "--session=vorlanta-test"}, env,
                                  (folder() / "gnome-session.log").string());
    waitFor([&] { return bus_->owned("org.gnome.SessionManager"); }, "gnome-session");
}

void GnomeSession::startCompositor() {
    Environment env = environment();
    env["WAYLAND_DISPLAY"] = std::nullopt;
    mutter_ = std::make_unique<Process>(std::vector<std::string>{"mutter", "--headless", "--virtual-monitor",
                                                                 "1024x768", "--wayland", "--no-x11", "--sm-disable"},
                                        env, (folder() / "mutter.log").string());
    waitFor(
        [&] {
            return bus_->owned(mutterName) && bus_->owned(remoteDesktop) && fs::exists(folder() / "run" / "wayland-0");
        },
        "mutter");
    GVariant* reply = bus_->call(remoteDesktop, "/org/gnome/Mutter/RemoteDesktop",
                                 "org.gnome.Mutter.RemoteDesktop.CreateSession", nullptr);
    const char* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    remoteSession_ = path;
    g_variant_unref(reply);
    g_variant_unref(bus_->call(remoteDesktop, remoteSession_, "org.gnome.Mutter.RemoteDesktop.Session.Start", nullptr));
}

void GnomeSession::restartCompositor() {
    mutter_.reset();
    waitFor([&] { return !bus_->owned(mutterName); }, "mutter's end");
    startCompositor();
}

GnomeSession::~GnomeSession() {
    // The session manager and the compositor end before the buses they talk on.
    sessionManager_.reset();
    mutter_.reset();
}

Environment GnomeSession::environment() const {
    return {{"XDG_RUNTIME_DIR", (folder() / "run").string()},
            {"HOME", (folder() / "home").string()},
            {"XDG_CONFIG_HOME", std::nullopt},
            {"DBUS_SESSION_BUS_ADDRESS", bus_->address()},
            {"DBUS_SYSTEM_BUS_ADDRESS", systemBus_->address()},
            {"WAYLAND_DISPLAY", "wayland-0"},
            {"DISPLAY", std::nullopt},
            {"XDG_CURRENT_DESKTOP", "GNOME"},
            // GNOME's settings at their defaults, and nothing written to the user's dconf.
            {"GSETTINGS_BACKEND", "memory"}};
}

std::chrono::milliseconds GnomeSession::idleTime() const {
    GVariant* reply = bus_->call(mutterName, "/org/gnome/Mutter/IdleMonitor/Core",
                                 "org.gnome.Mutter.IdleMonitor.GetIdletime", nullptr);
    guint64 idle = 0;
    g_variant_get(reply, "(t)", &idle);
    g_variant_unref(reply);
    return std::chrono::milliseconds(idle);
}

bool GnomeSession::idleInhibited() const {
    GVariant* reply = bus_->call("org.gnome.SessionManager", "/org/gnome/SessionManager",
                                 "org.gnome.SessionManager.IsInhibited", g_variant_new("(u)", 8u));
    gboolean inhibited = FALSE;
    g_variant_get(reply, "(b)", &inhibited);
    g_variant_unref(reply);
    return inhibited;
}

void GnomeSession::pressKeys(const std::vector<unsigned>& keycodes) const {
    const auto send = [&](unsigned keycode, gboolean pressed) {
        g_variant_unref(bus_->call(remoteDesktop, remoteSession_,
                                   "org.gnome.Mutter.RemoteDesktop.Session.NotifyKeyboardKeycode",
                                   g_variant_new("(ub)", keycode, pressed)));
    };
    for (const unsigned keycode : keycodes) send(keycode, TRUE);
    for (auto it = keycodes.rbegin(); it != keycodes.rend(); ++it) send(*it, FALSE);
}

void GnomeSession::movePointer(double dx, double dy) const {
    g_variant_unref(bus_->call(remoteDesktop, remoteSession_,
                               "org.gnome.Mutter.RemoteDesktop.Session.NotifyPointerMotionRelative",
                               g_variant_new("(dd)", dx, dy)));
}
