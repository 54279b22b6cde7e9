/*
 * Starts and drives a private, headless GNOME session for tests. The constructor creates the run,
 * home and data folders and two private buses, then starts mutter and gnome-session, and waits for
 * each to take its bus name. startCompositor also opens and starts a remote-desktop session, and
 * every input method sends to that session's object path. idleTime, idleInhibited and setScale
 * read or change state through session-bus calls, and every reply they get is unreffed before they
 * return. The buses must exist before anything calls environment(), because it reads both bus
 * addresses.
 */
#include "GnomeSession.h"

#include <unistd.h>

#include <stdexcept>

#include "support/Eventually.h"
#include "support/Files.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Well-known bus names of the services used here; ownership of mutterName is also how the code
// tells that mutter is up or gone.
constexpr const char* mutterName = "org.gnome.Mutter.IdleMonitor";
// An absolute path, checked by missingPrograms and passed as the session manager's first argument.
constexpr const char* sessionManager = "/usr/libexec/gnome-session-binary";
constexpr const char* remoteDesktop = "org.gnome.Mutter.RemoteDesktop";
constexpr const char* displayConfig = "org.gnome.Mutter.DisplayConfig";

// Throws rather than returning false, so a constructor or a restart fails as a whole; `what` names
// the part that did not come up.
void waitFor(const std::function<bool()>& holds, const std::string& what) {
    if (!Eventually(holds, 30s, 50ms)) throw std::runtime_error("the session did not start: " + what);
}

}  // namespace

// Tests each of the four programs with access(X_OK) and lists every one that fails, in this order,
// so a test can skip before the constructor would throw.
std::vector<std::string> GnomeSession::missingPrograms() {
    std::vector<std::string> missing;
    for (const char* program :
         {"/usr/bin/dbus-daemon", "/usr/bin/mutter", sessionManager, "/usr/bin/gnome-session-inhibit"})
        if (access(program, X_OK) != 0) missing.push_back(program);
    return missing;
}

// Returns only once gnome-session owns its name, and throws if a bus, mutter or the session
// manager does not come up.
GnomeSession::GnomeSession(std::string monitor) : monitor_(std::move(monitor)) {
    const fs::path runtime = folder() / "run";
    fs::create_directories(runtime);
    // Only the owner may use the folder, as XDG_RUNTIME_DIR requires.
    fs::permissions(runtime, fs::perms::owner_all);
    fs::create_directories(folder() / "home");
    // A session with no component of its own: only the session manager and its inhibitors.
    const fs::path sessions = folder() / "data" / "gnome-session" / "sessions";
    fs::create_directories(sessions);
    // The file's name without ".session" is what --session=vorlanta-test selects, found through
    // the XDG_DATA_DIRS set below.
    WriteFile(sessions / "vorlanta-test.session", "[GNOME Session]\nName=Test\nRequiredComponents=\n");
    systemBus_ = std::make_unique<PrivateBus>(folder(), "system-bus");
    bus_ = std::make_unique<PrivateBus>(folder(), "session-bus");

    startCompositor();
    Environment env = environment();
    // The test's data folder comes first so its session file is found, and /usr/share stays for
    // the system's own data.
    env["XDG_DATA_DIRS"] = (folder() / "data").string() + ":/usr/share";
    sessionManager_ =
        std::make_unique<Process>(std::vector<std::string>{sessionManager, "--builtin", "--session=vorlanta-test"}, env,
                                  (folder() / "gnome-session.log").string());
    waitFor([&] { return bus_->owned("org.gnome.SessionManager"); }, "gnome-session");
}

void GnomeSession::startCompositor() {
    Environment env = environment();
    // Clears the wayland-0 that environment() gives, because mutter is the program that makes that
    // display.
    env["WAYLAND_DISPLAY"] = std::nullopt;
    mutter_ = std::make_unique<Process>(std::vector<std::string>{"mutter", "--headless", "--virtual-monitor", monitor_,
                                                                 "--wayland", "--no-x11", "--sm-disable"},
                                        env, (folder() / "mutter.log").string());
    // Waits for both names and for the socket in the run folder; the remote-desktop calls below
    // need RemoteDesktop to be owned.
    waitFor(
        [&] {
            return bus_->owned(mutterName) && bus_->owned(remoteDesktop) && fs::exists(folder() / "run" / "wayland-0");
        },
        "mutter");
    GVariant* reply = bus_->call(remoteDesktop, "/org/gnome/Mutter/RemoteDesktop",
                                 "org.gnome.Mutter.RemoteDesktop.CreateSession", nullptr);
    // "&o" borrows the path from the reply, so it is copied into remoteSession_ before the reply
    // is unreffed.
    const char* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    remoteSession_ = path;
    g_variant_unref(reply);
    // Started here so the input methods can send at once; only the reply's reference matters, and
    // it is dropped.
    g_variant_unref(bus_->call(remoteDesktop, remoteSession_, "org.gnome.Mutter.RemoteDesktop.Session.Start", nullptr));
}

// Waiting for the old owner to give up mutterName keeps startCompositor's wait from being
// satisfied by the mutter that is ending; remoteSession_ then names the new mutter's session.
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

// Builds a fresh map on each call; it dereferences bus_ and systemBus_, so it is only usable after
// both exist.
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

// The reply's one unsigned 64-bit value is taken as milliseconds unchanged.
std::chrono::milliseconds GnomeSession::idleTime() const {
    GVariant* reply = bus_->call(mutterName, "/org/gnome/Mutter/IdleMonitor/Core",
                                 "org.gnome.Mutter.IdleMonitor.GetIdletime", nullptr);
    guint64 idle = 0;
    g_variant_get(reply, "(t)", &idle);
    g_variant_unref(reply);
    return std::chrono::milliseconds(idle);
}

// Throws through call if gnome-session is not on the bus; the gboolean becomes a bool.
bool GnomeSession::idleInhibited() const {
    GVariant* reply = bus_->call("org.gnome.SessionManager", "/org/gnome/SessionManager",
                                 "org.gnome.SessionManager.IsInhibited", g_variant_new("(u)", 8u));
    gboolean inhibited = FALSE;
    g_variant_get(reply, "(b)", &inhibited);
    g_variant_unref(reply);
    return inhibited;
}

// Keycodes {29, 30} send press 29, press 30, release 30, release 29; each send waits for its
// reply.
void GnomeSession::pressKeys(const std::vector<unsigned>& keycodes) const {
    const auto send = [&](unsigned keycode, gboolean pressed) {
        g_variant_unref(bus_->call(remoteDesktop, remoteSession_,
                                   "org.gnome.Mutter.RemoteDesktop.Session.NotifyKeyboardKeycode",
                                   g_variant_new("(ub)", keycode, pressed)));
    };
    for (const unsigned keycode : keycodes) send(keycode, TRUE);
    for (auto it = keycodes.rbegin(); it != keycodes.rend(); ++it) send(*it, FALSE);
}

// A relative move by dx and dy, not a move to a position.
void GnomeSession::movePointer(double dx, double dy) const {
    g_variant_unref(bus_->call(remoteDesktop, remoteSession_,
                               "org.gnome.Mutter.RemoteDesktop.Session.NotifyPointerMotionRelative",
                               g_variant_new("(dd)", dx, dy)));
}

// The button goes out as a signed 32-bit value to match the "(ib)" signature: one call to press,
// then one to release.
void GnomeSession::click(unsigned button) const {
    for (const gboolean pressed : std::initializer_list<gboolean>{TRUE, FALSE}) {
        g_variant_unref(bus_->call(remoteDesktop, remoteSession_,
                                   "org.gnome.Mutter.RemoteDesktop.Session.NotifyPointerButton",
                                   g_variant_new("(ib)", static_cast<gint32>(button), pressed)));
    }
}

// The monitor keeps its connector and its mode (a virtual monitor has one);
// the configuration lasts until mutter ends (the temporary method), and is
// asked for against the state it was read from (its serial).
void GnomeSession::setScale(int scale) const {
    GVariant* state = bus_->call(displayConfig, "/org/gnome/Mutter/DisplayConfig",
                                 "org.gnome.Mutter.DisplayConfig.GetCurrentState", nullptr);
    guint32 serial = 0;
    GVariant* monitors = nullptr;
    // Takes the serial and the monitors array and skips the logical monitors and the properties
    // (the nullptr targets).
    g_variant_get(state, "(u@a((ssss)a(siiddada{sv})a{sv})@a(iiduba(ssss)a{sv})@a{sv})", &serial, &monitors, nullptr,
                  nullptr);
    const char* connector = nullptr;
    const char* mode = nullptr;
    // The first monitor and its first mode are the ones applied again; both child values are new
    // references, unreffed at the end.
    GVariant* monitor = g_variant_get_child_value(monitors, 0);
    g_variant_get_child(monitor, 0, "(&s&s&s&s)", &connector, nullptr, nullptr, nullptr);
    GVariant* modes = g_variant_get_child_value(monitor, 1);
    g_variant_get_child(modes, 0, "(&siiddad@a{sv})", &mode, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    constexpr guint32 temporary = 1;
    // One logical monitor at 0,0 with transform 0, primary, with the scale as a double. The
    // connector and mode strings point into `state`, so it is freed only after the call.
    GVariant* apply = g_variant_new_parsed("(%u, %u, [(0, 0, %d, uint32 0, true, [(%s, %s, @a{sv} {})])], @a{sv} {})",
                                           serial, temporary, static_cast<double>(scale), connector, mode);
    g_variant_unref(bus_->call(displayConfig, "/org/gnome/Mutter/DisplayConfig",
                               "org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig", apply));
    g_variant_unref(modes);
    g_variant_unref(monitor);
    g_variant_unref(monitors);
    g_variant_unref(state);
}
