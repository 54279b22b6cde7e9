/*
 * Runs each end-to-end test against the program as a child process and watches the screen through
 * the probe's connection. The constructor prepares a private folder tree and records which
 * top-level windows are mapped. start builds each child's environment and command line from that
 * state, and the await and query helpers poll the screen through eventually. TearDown ends the
 * children, then waits until input is free and the window list is back to its starting state.
 */
#include "E2EFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "support/Eventually.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

// In a sanitized build the leak checker reads the suppressions that
// $LSAN_OPTIONS names. A program run as another user (setpriv) gets a copy it
// may read, in a folder it may pass through.
std::string ReadableLeakOptions(const fs::path& folder) {
    const char* options = std::getenv("LSAN_OPTIONS");
    constexpr std::string_view key = "suppressions=";
    // Only a value that begins with the suppressions key is rewritten. Any other value, or none,
    // yields an empty string, and start then leaves the test's own $LSAN_OPTIONS to the children.
    if (!options || !std::string_view(options).starts_with(key)) return {};
    const fs::path copy = ReadableCopy(std::string_view(options).substr(key.size()), folder);
    // Adding search permission for others lets another user pass through the fixture folder to
    // reach the copy.
    fs::permissions(folder, fs::perms::others_exec, fs::perm_options::add);
    return std::string(key) + copy.string();
}

}  // namespace

E2EFixture::E2EFixture(const std::string& display) : probe(display), display_(display) {
    // Windows come and go between a look at the tree and a look at one of
    // them; such a look simply finds nothing.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
    fs::create_directory(folder_.path() / "windows");
    fs::create_directory(folder_.path() / "runtime");
    // Replaces the mode with owner read, write and search only, so no other user may enter the
    // runtime folder.
    fs::permissions(folder_.path() / "runtime", fs::perms::owner_all);
    leakOptions_ = ReadableLeakOptions(folder_.path());
    // Taken before any program starts, so the comparison in TearDown sees only windows the test
    // itself added.
    windowsAtStart_ = mappedWindows();
    probe.movePointer(home.x, home.y);
}

void E2EFixture::TearDown() {
    // Children are ended first so that their windows and grabs can go; the check then polls for up
    // to patience.
    endPrograms();
    EXPECT_TRUE(eventually([&] { return inputIsFree() && onlyWindowsFoundAtStart(); }))
        << "the test left a window or a grab behind";
}

void E2EFixture::endPrograms() { processes_.clear(); }

Process& E2EFixture::start(const std::vector<std::string>& arguments, const Environment& changes,
                           const std::vector<std::string>& launcher) {
    // The defaults point settings and runtime at the fixture's folders and hold
    // XSCREENSAVER_WINDOW at std::nullopt unless a test supplies one. Entries from changes are
    // applied last and win; for example {"DISPLAY", ":5"} replaces display_.
    Environment environment{{"WINDIR", (folder_.path() / "windows").string()},
                            {"XDG_RUNTIME_DIR", (folder_.path() / "runtime").string()},
                            {"XSCREENSAVER_WINDOW", std::nullopt}};
    if (!display_.empty()) environment["DISPLAY"] = display_;
    if (!leakOptions_.empty()) environment["LSAN_OPTIONS"] = leakOptions_;
    for (const auto& [name, value] : changes) environment[name] = value;
    // The command line is the launcher, then the executable, then the arguments: {"prlimit",
    // "--nofile=4", "--"} with {"/S"} gives prlimit --nofile=4 -- <executable> /S.
    std::vector<std::string> argv = launcher;
    argv.push_back(VORLANTA_EXECUTABLE);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Each Process sits behind its own pointer, so the returned reference stays valid when later
    // starts grow the vector.
    processes_.push_back(std::make_unique<Process>(argv, environment, newLogPath()));
    return *processes_.back();
}

std::string E2EFixture::newLogPath() {
    // Pre-increment numbers the files from one (stderr-1.txt, stderr-2.txt), and since logs_ only
    // grows, no name repeats within a fixture.
    return (folder_.path() / ("stderr-" + std::to_string(++logs_) + ".txt")).string();
}

bool E2EFixture::eventually(const std::function<bool()>& holds) { return Eventually(holds, patience); }

void E2EFixture::awaitSaver() {
    ASSERT_TRUE(eventually([&] { return fullScreenWindow().has_value(); })) << "no window covers the screen";
    const display::Size size = screenSize();
    ASSERT_TRUE(eventually([&] {
        // A pixel value of 0 counts as undrawn; any other value anywhere on the screen passes.
        return someScreenPixel({0, 0, size.width, size.height}, [](unsigned long p) { return p != 0; });
    })) << "nothing is drawn on the black screen";
}

void E2EFixture::awaitDialog() {
    ASSERT_TRUE(eventually([&] { return dialog().has_value(); })) << "no settings dialog on the screen";
    ASSERT_TRUE(eventually([&] {
        Window focus = None;
        int revert = 0;
        XGetInputFocus(probe.get(), &focus, &revert);
        const auto shown = dialog();
        // The dialog is looked up again on every poll, so focus held by an earlier window of the
        // same caption does not count.
        return shown && focus == shown->id;
    })) << "the settings dialog does not get the keyboard focus";
}

std::optional<TopLevel> E2EFixture::fullScreenWindow() const {
    const display::Size size = screenSize();
    for (const TopLevel& window : mappedTopLevels(probe)) {
        // Only exact bounds at the origin match, so a window one pixel short or offset is not full
        // screen; the first match in mappedTopLevels order wins.
        if (window.bounds == display::Rect{0, 0, size.width, size.height}) return window;
    }
    return std::nullopt;
}

std::optional<TopLevel> E2EFixture::dialog() const {
    for (const TopLevel& window : mappedTopLevels(probe)) {
        if (window.caption == "Vorlanta Settings") return window;
    }
    return std::nullopt;
}

std::vector<Window> E2EFixture::mappedWindows() const {
    std::vector<Window> ids;
    for (const TopLevel& window : mappedTopLevels(probe)) ids.push_back(window.id);
    return ids;
}

// This is vector equality, so the same windows listed in another order also count as a change.
bool E2EFixture::onlyWindowsFoundAtStart() const { return mappedWindows() == windowsAtStart_; }

bool E2EFixture::someScreenPixel(display::Rect area, const std::function<bool(unsigned long)>& wanted) const {
    for (unsigned long pixel : probe.pixels(area)) {
        if (wanted(pixel)) return true;
    }
    return false;
}

bool E2EFixture::inputIsFree() { return probe.inputIsFree(); }

fs::path E2EFixture::settingsPath() const { return folder_.path() / "windows" / "Vorlanta.INI"; }

std::optional<std::string> E2EFixture::settingsFile() const {
    const fs::path file = settingsPath();
    // An absent file yields std::nullopt, which keeps it apart from an existing empty file.
    if (!fs::exists(file)) return std::nullopt;
    return ReadFile(file);
}

void E2EFixture::tap(KeySym key) { probe.tap(key); }

display::Size E2EFixture::screenSize() const {
    ::Display* display = probe.get();
    return {DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
}
