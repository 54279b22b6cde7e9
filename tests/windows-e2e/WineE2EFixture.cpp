/*
 * Runs the Windows build under Wine and checks the result from the X side. The constructor sets up
 * the openbox manager on the test command's display and parks the pointer. SetUp checks the Wine
 * prefix and the build, then wipes the settings folder. Each test starts programs through
 * startWindowsProgram, which keeps them and their logs until TearDown drops them and waits for
 * their windows and any input grab to go. windowsOf walks the X window tree and picks windows by
 * their class; programWindow, cover, awaitSaver and awaitDialog build on it and poll with
 * eventually until patience runs out.
 */
#include "WineE2EFixture.h"

#include <X11/Xutil.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "support/Eventually.h"
#include "support/Files.h"
#include "support/XWindowTree.h"

namespace fs = std::filesystem;

namespace {

// An unset DISPLAY gives an empty name instead of building a std::string from a null pointer.
std::string displayName() {
    const char* name = std::getenv("DISPLAY");
    return name ? name : "";
}

// Wine names each X window's class after the executable that made it.
std::string classOf(::Display* display, Window window) {
    // XGetClassHint fills both strings with memory that Xlib allocates, so the class is copied
    // before both are freed with XFree; a window without the hint, or without a class, gives an
    // empty string.
    XClassHint hint{};
    if (!XGetClassHint(display, window, &hint)) return "";
    std::string name = hint.res_class ? hint.res_class : "";
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return name;
}

}  // namespace

// Installs a process-wide Xlib error handler that ignores every error, so a query that fails on a
// vanished window (XGetClassHint, XTranslateCoordinates) returns nothing instead of ending the
// test program.
WineE2EFixture::WineE2EFixture() : manager_(Manager::Openbox, displayName()) {
    // Windows come and go between a look at the tree and a look at one of
    // them; such a look simply finds nothing.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    // Every test starts with the pointer at the same position.
    probe.movePointer(home.x, home.y);
}

void WineE2EFixture::SetUp() {
    // An ASSERT failure returns from SetUp, so the settings folder is not removed when either
    // check fails.
    ASSERT_NE(std::getenv("WINEPREFIX"), nullptr) << "run the test under scripts/with-wine.sh";
    ASSERT_TRUE(fs::exists(fs::path(VORLANTA_WINDOWS_BUILD) / "vorlanta.scr"))
        << "build the Windows build first: scripts/build-windows.sh --tests";
    // Removes settings left by an earlier test, so each test starts without a settings file;
    // remove_all on a folder that does not exist does nothing.
    fs::remove_all(settingsFolder());
}

void WineE2EFixture::TearDown() {
    // Dropping the processes ends any program still running. The check below then waits, up to
    // patience, until no saver or preview_host.exe window is left and no grab holds the input.
    processes_.clear();
    EXPECT_TRUE(eventually([&] {
        return probe.inputIsFree() && windowsOf("vorlanta.scr").empty() && windowsOf("preview_host.exe").empty();
    })) << "the test left a window or a grab behind";
    fs::remove_all(settingsFolder());
}

// The Process belongs to processes_ and lives until TearDown. The returned reference stays valid
// as more programs start, because the vector holds unique_ptrs and growing it does not move the
// Process objects.
Process& WineE2EFixture::startWindowsProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"wine", (fs::path(VORLANTA_WINDOWS_BUILD) / program).string()};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Logs are numbered from 1 in start order: the first program writes output-1.txt and the
    // second output-2.txt.
    const fs::path log = logs_.path() / ("output-" + std::to_string(processes_.size() + 1) + ".txt");
    processes_.push_back(std::make_unique<Process>(argv, Environment{}, log.string()));
    return *processes_.back();
}

// Every wait in the fixture shares the same limit, patience.
bool WineE2EFixture::eventually(const std::function<bool()>& holds) { return Eventually(holds, patience); }

// Walks the tree breadth first over three levels below the root, keeping each shown child whose
// class is `executable`. Bounds use the child's own size and its origin in root coordinates, so
// they leave out any frame around it.
std::vector<WineWindow> WineE2EFixture::windowsOf(const std::string& executable) const {
    ::Display* display = probe.get();
    std::vector<WineWindow> found;
    // A manager's frame holds the program's window; Wine's window holds
    // windows of its own, which carry no class.
    std::vector<Window> level{probe.root()};
    for (int depth = 0; depth < 3; ++depth) {
        std::vector<Window> next;
        for (Window window : level) {
            for (const auto& [child, attributes] : ShownChildren(display, window)) {
                // Every child is queued before the class test, so the walk descends into frames
                // and into matching windows alike.
                next.push_back(child);
                if (classOf(display, child) != executable) continue;
                int x = 0;
                int y = 0;
                Window ignored = None;
                // Translating the window's own 0,0 to the root gives its screen position even when
                // it is nested in a frame; the child window this also reports is not needed.
                XTranslateCoordinates(display, child, probe.root(), 0, 0, &x, &y, &ignored);
                found.push_back(WineWindow{child, {x, y, attributes.width, attributes.height}, probe.caption(child)});
            }
        }
        level = std::move(next);
    }
    return found;
}

// Returns the first saver window whose caption matches exactly, or nothing.
std::optional<WineWindow> WineE2EFixture::programWindow(const std::string& caption) const {
    for (const WineWindow& window : windowsOf("vorlanta.scr")) {
        if (window.caption == caption) return window;
    }
    return std::nullopt;
}

// Only a window at exactly 0,0 with the full screen size counts: on a 1024x768 screen only bounds
// {0, 0, 1024, 768} match.
std::optional<WineWindow> WineE2EFixture::cover() const {
    const display::Size size = screenSize();
    for (const WineWindow& window : windowsOf("vorlanta.scr")) {
        if (window.bounds == display::Rect{0, 0, size.width, size.height}) return window;
    }
    return std::nullopt;
}

// Waits in two stages: first for a window that covers the screen, then for any pixel value on the
// screen other than 0, which means the saver has drawn something.
void WineE2EFixture::awaitSaver() {
    ASSERT_TRUE(eventually([&] { return cover().has_value(); })) << "no window covers the screen";
    const display::Size size = screenSize();
    ASSERT_TRUE(eventually([&] {
        for (unsigned long pixel : probe.pixels({0, 0, size.width, size.height})) {
            if (pixel != 0) return true;
        }
        return false;
    })) << "nothing is drawn on the black screen";
}

void WineE2EFixture::awaitDialog() {
    ASSERT_TRUE(eventually([&] { return programWindow("Vorlanta Settings").has_value(); }))
        << "no settings dialog on the screen";
    ASSERT_TRUE(eventually([&] {
        // The dialog is looked up again on every poll. If it has gone, shown is empty, the loop
        // does not run, and the poll fails.
        const auto shown = programWindow("Vorlanta Settings");
        Window focus = None;
        int revert = 0;
        XGetInputFocus(probe.get(), &focus, &revert);
        // The focus may be on a window inside the dialog, so the loop climbs from the focused
        // window through its parents until it meets the dialog, None or the root.
        for (Window w = focus; shown && w != None && w != probe.root(); w = ParentOf(probe.get(), w)) {
            if (w == shown->id) return true;
        }
        return false;
    })) << "the settings dialog does not get the keyboard focus";
}

display::Size WineE2EFixture::screenSize() const {
    ::Display* display = probe.get();
    return {DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
}

// Builds the path Wine gives %APPDATA% for the effective user,
// $WINEPREFIX/drive_c/users/<name>/AppData/Roaming/Vorlanta. It returns an empty path when
// WINEPREFIX is unset or the user has no passwd entry.
fs::path WineE2EFixture::settingsFolder() const {
    const char* prefix = std::getenv("WINEPREFIX");
    const passwd* user = getpwuid(geteuid());
    if (!prefix || !user) return {};
    return fs::path(prefix) / "drive_c/users" / user->pw_name / "AppData/Roaming/Vorlanta";
}

std::optional<std::string> WineE2EFixture::settingsFile() const {
    // Empty when nothing has been saved yet; otherwise the file's bytes as ReadFile returns them.
    const fs::path file = settingsFolder() / "Vorlanta.INI";
    if (!fs::exists(file)) return std::nullopt;
    return ReadFile(file);
}
