/*
 * Prepares the environment for host saver tests: a staged install, an Xvfb server with an optional
 * pair of RandR monitors, and processes started as the user nobody in a mount namespace of their
 * own. SetUp must finish before any other member is used, since the others read server_, probe_
 * and the folders it fills in. Started processes stay in processes_, and TearDown kills them and
 * anything else the user left on the test's display before it drops the probe and then the server.
 * Process lookups read /proc directly and match by program name, owner and DISPLAY.
 */
#include "HostFixture.h"

#include <X11/extensions/Xrandr.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "support/Eventually.h"
#include "support/Files.h"

namespace {

// What a process's /proc file holds, as its NUL-separated items; none once
// the process has gone.
std::vector<std::string> procItems(pid_t pid, const char* file) {
    std::string text;
    // If ReadFile throws, for instance because the process ended, the result is an empty list.
    try {
        text = ReadFile("/proc/" + std::to_string(pid) + "/" + file);
    } catch (const std::exception&) {
        return {};
    }
    std::vector<std::string> items;
    std::size_t start = 0;
    // Splits on NUL, and a trailing NUL adds no empty item: "a\0b\0" gives {"a", "b"}, because
    // start reaches the end after "b".
    while (start < text.size()) {
        std::size_t end = text.find('\0', start);
        if (end == std::string::npos) end = text.size();
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

std::optional<std::string> variableOf(pid_t pid, const std::string& name) {
    for (const std::string& item : procItems(pid, "environ")) {
        // Matching on the name plus '=' keeps DISPLAY from matching a longer name such as
        // DISPLAYX.
        if (item.starts_with(name + "=")) return item.substr(name.size() + 1);
    }
    return std::nullopt;
}

std::vector<pid_t> allProcesses() {
    std::vector<pid_t> pids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // Only all-digit entries are process ids, so entries such as self are skipped.
        if (name.find_first_not_of("0123456789") == std::string::npos) pids.push_back(std::stoi(name));
    }
    return pids;
}

uid_t ownerOf(pid_t pid) {
    std::error_code error;
    const auto status = std::filesystem::path("/proc") / std::to_string(pid);
    struct stat info {};
    // A process's owner is the owner of its /proc folder. When stat fails, for instance after the
    // process ended, the result is 0, which is root's uid.
    return stat(status.c_str(), &info) == 0 ? info.st_uid : 0;
}

// This is looked up again on every call. SetUp skips the test when the account is missing, so
// later callers use the result without a check.
passwd* user() { return getpwnam("nobody"); }

void giveToUser(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    if (chown(folder.c_str(), user()->pw_uid, user()->pw_gid) != 0)
        throw std::runtime_error("cannot chown " + folder.string());
    // This replaces the mode, so the folder ends up as 0700 and belongs to nobody.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

}  // namespace

void HostFixture::SetUp() {
    if (geteuid() != 0 || !user()) {
        GTEST_SKIP() << "needs root: the hosts run as the user nobody, in a mount namespace of their own";
    }
    // The user must reach the install and its own folders.
    std::filesystem::permissions(folder_.path(),
                                 std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                     std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                     std::filesystem::perms::others_exec);
    stage_ = folder_.path() / "stage";
    home_ = folder_.path() / "home";
    runtime_ = folder_.path() / "runtime";
    // Installs the build into stage_ through DESTDIR, as if into /usr. startAsUser later passes
    // stage_ to the as-user script.
    Process install({VORLANTA_CMAKE, "--install", VORLANTA_BUILD_DIR, "--prefix", "/usr"},
                    {{"DESTDIR", stage_.string()}}, newLogPath());
    // Waits up to 60 seconds. A failed install stops the test and shows the installer's standard
    // error.
    ASSERT_EQ(install.waitFor(std::chrono::seconds(60)), 0) << install.stderrText();
    giveToUser(home_);
    giveToUser(runtime_);
    // The 1280x480 screen matches wholeScreen and holds left and right side by side.
    server_ = std::make_unique<XvfbServer>(newLogPath(), "1280x480x24");
    // Windows come and go between a look at the tree and a look at one of
    // them; such a look simply finds nothing.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    probe_ = std::make_unique<ScreenProbe>(server_->name());
    if (twoMonitors_) setTwoMonitors();
}

void HostFixture::TearDown() {
    // This runs first, while server_ is still set, because endUserProcesses does nothing without
    // the server and matches processes by its name.
    endUserProcesses();
    // The processes go next, then the probe, which takes its monitors with it, and the server
    // last, since the probe is connected to it.
    processes_.clear();
    probe_.reset();
    server_.reset();
}

// RandR monitors, which servers report through Xinerama too, as hosts read
// them. The left one takes over the screen's one output, so the server's own
// monitor of the whole screen goes.
void HostFixture::setTwoMonitors() {
    ::Display* display = probe_->get();
    XRRScreenResources* resources = XRRGetScreenResources(display, probe_->root());
    for (const display::Rect& area : {left, right}) {
        const bool first = area == left;
        // The argument is the number of outputs: one for the left monitor, which takes the
        // screen's first output, and none for the right one.
        XRRMonitorInfo* monitor = XRRAllocateMonitor(display, first ? 1 : 0);
        if (first) monitor->outputs[0] = resources->outputs[0];
        monitor->name = XInternAtom(display, first ? "LEFT" : "RIGHT", False);
        monitor->primary = first ? True : False;
        monitor->x = area.x;
        monitor->y = area.y;
        monitor->width = area.width;
        monitor->height = area.height;
        // The physical size, in millimetres.
        monitor->mwidth = 169;
        monitor->mheight = 127;
        XRRSetMonitor(display, probe_->root(), monitor);
        XFree(monitor);
    }
    XRRFreeScreenResources(resources);
    // Syncs so that the monitors exist on the server before SetUp returns and any host starts.
    probe_->sync();
}

std::string HostFixture::readableCopy(const std::filesystem::path& script) {
    // The copy goes into the test folder, which SetUp opened to others for reading and traversal.
    return ReadableCopy(script, folder_.path()).string();
}

Process& HostFixture::startAsUser(const std::vector<std::string>& command, const Environment& changes) {
    // The as-user script receives the staged folder first and then the command.
    std::vector<std::string> argv{"unshare", "--mount", "--", "sh", VORLANTA_AS_USER, stage_.string()};
    argv.insert(argv.end(), command.begin(), command.end());
    Environment environment{{"DISPLAY", server_->name()},
                            {"HOME", home_.string()},
                            {"USER", "nobody"},
                            {"LOGNAME", "nobody"},
                            {"XDG_RUNTIME_DIR", runtime_.string()},
                            {"XDG_CONFIG_HOME", std::nullopt},
                            {"XDG_DATA_DIRS", std::nullopt},
                            {"DBUS_SESSION_BUS_ADDRESS", std::nullopt},
                            {"WINDIR", std::nullopt},
                            {"XSCREENSAVER_WINDOW", std::nullopt}};
    // The caller's changes are assigned after the defaults, so they override them entry by entry.
    for (const auto& [variable, value] : changes) environment[variable] = value;
    // processes_ owns the Process. The unique_ptr keeps the returned reference valid as the vector
    // grows, until TearDown clears it.
    processes_.push_back(std::make_unique<Process>(argv, environment, newLogPath()));
    return *processes_.back();
}

bool HostFixture::runAsUser(const std::vector<std::string>& command, const Environment& changes) {
    return startAsUser(command, changes).waitFor(patience) == 0;
}

void HostFixture::writeUserFile(const std::string& name, const std::string& text) const {
    const std::filesystem::path path = home_ / name;
    WriteFile(path, text);
    // The file is handed to nobody. A failure throws with the file's name.
    if (chown(path.c_str(), user()->pw_uid, user()->pw_gid) != 0) throw std::runtime_error("cannot chown " + name);
}

// A host may name the screen in $DISPLAY (":301.0") as well as the server.
std::vector<pid_t> HostFixture::running(const std::string& program) const {
    std::vector<pid_t> found;
    for (pid_t pid : allProcesses()) {
        const auto argv = procItems(pid, "cmdline");
        // Compares only the basename of argv[0], so "/usr/bin/vorlanta" matches "vorlanta".
        if (argv.empty() || std::filesystem::path(argv.front()).filename() != program) continue;
        const auto display = variableOf(pid, "DISPLAY");
        // For a server ":301", both ":301" and ":301.0" match, but ":3010" does not.
        if (display && (*display == name() || display->starts_with(name() + "."))) found.push_back(pid);
    }
    return found;
}

Window HostFixture::hostWindowOf(pid_t copy) const {
    const auto window = variableOf(copy, "XSCREENSAVER_WINDOW");
    // Base 0 accepts both decimal and 0x-prefixed hex. A value that does not parse gives 0, which
    // is None.
    return window ? std::strtoul(window->c_str(), nullptr, 0) : None;
}

display::Rect HostFixture::screenBoundsOf(Window window) const {
    XWindowAttributes attributes{};
    // A window that is gone, or None, gives an empty rectangle. SetUp's error handler keeps the
    // failed request from aborting.
    if (!XGetWindowAttributes(probe_->get(), window, &attributes)) return {};
    int x = 0;
    int y = 0;
    Window child = None;
    // Translating the window's own (0,0) to root coordinates gives its screen corner even when it
    // is nested inside a host's window.
    XTranslateCoordinates(probe_->get(), window, probe_->root(), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// A new copy's window starts black, so the figure gets a moment to appear.
bool HostFixture::animates(display::Rect area) {
    // Retries for up to 3 seconds, 50 ms apart. Each try takes a snapshot, requires some non-zero
    // pixel in it, then waits up to 1 second for the area to differ from that snapshot.
    return Eventually(
        [&] {
            const std::vector<unsigned long> before = probe_->pixels(area);
            const bool drawn = std::ranges::any_of(before, [](unsigned long pixel) { return pixel != 0; });
            return drawn && Eventually([&] { return probe_->pixels(area) != before; }, std::chrono::seconds(1));
        },
        std::chrono::seconds(3), std::chrono::milliseconds(50));
}

bool HostFixture::black(display::Rect area) const {
    // An empty area counts as black, because all_of over nothing is true.
    return std::ranges::all_of(probe_->pixels(area), [](unsigned long pixel) { return pixel == 0; });
}

bool HostFixture::eventually(const std::function<bool()>& holds) const { return Eventually(holds, patience); }

void HostFixture::screenshot(const std::string& name) const {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::create_directories(VORLANTA_SCREENSHOTS);
    // The file name joins the test suite, the test and the given name, so pictures from different
    // tests stay apart.
    std::ofstream file(
        std::string(VORLANTA_SCREENSHOTS) + "/" + test->test_suite_name() + "." + test->name() + "-" + name + ".ppm",
        std::ios::binary);
    // A binary PPM header: the width, the height and a maximum channel value of 255, followed by
    // three bytes per pixel.
    file << "P6\n" << wholeScreen.width << " " << wholeScreen.height << "\n255\n";
    for (display::Color color : probe_->colors(wholeScreen)) {
        // The low byte is written first as red, so the color 0x0000FF becomes the bytes FF 00 00,
        // which is pure red.
        file.put(static_cast<char>(color & 0xFF));
        file.put(static_cast<char>((color >> 8) & 0xFF));
        file.put(static_cast<char>((color >> 16) & 0xFF));
    }
}

std::string HostFixture::newLogPath() {
    // Pre-incrementing from 0 numbers the logs stderr-1.txt, stderr-2.txt and so on, one per
    // process.
    return (folder_.path() / ("stderr-" + std::to_string(++logs_) + ".txt")).string();
}

// Everything the user's processes started on this test's server: the hosts
// leave daemons and hacks behind when they are killed. Each round stops them
// all before killing any, so that no host starts a new hack meanwhile, and the
// rounds go on until none is left to connect to a later test's server.
void HostFixture::endUserProcesses() const {
    // Without a server there is no display name to match, for example when SetUp skipped the test
    // before starting one.
    if (!server_) return;
    for (int round = 0; round < 100; ++round) {
        std::vector<pid_t> left;
        for (pid_t pid : allProcesses()) {
            // Only the user's processes are considered, so other processes on the machine are left
            // alone.
            if (ownerOf(pid) != user()->pw_uid) continue;
            const auto display = variableOf(pid, "DISPLAY");
            if (display && (*display == name() || display->starts_with(name() + "."))) left.push_back(pid);
        }
        if (left.empty()) return;
        for (pid_t pid : left) kill(pid, SIGSTOP);
        for (pid_t pid : left) kill(pid, SIGKILL);
        // The pause gives the killed processes time to leave /proc before the next round looks
        // again.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // After 100 rounds, about two seconds of pauses in all, the test fails rather than hanging.
    ADD_FAILURE() << "processes of the test's user still run on " << name();
}
