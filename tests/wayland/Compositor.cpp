#include "Compositor.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/Eventually.h"
#include "support/Files.h"
#include "support/ScreenProbe.h"
#include "support/XWindowTree.h"
#include "support/XvfbServer.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

bool root() { return geteuid() == 0; }

bool installed(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Everything the unprivileged user must reach: the folder and what is in it.
void handToNobody(const fs::path& path) {
    if (root()) chown(path.c_str(), 65534, 65534);
}

// A wlroots compositor's backend, drawing with pixman: headless, with no
// input devices, or a window on the X server in `env`, one per output.
void useWlroots(Environment& env, bool nested, int outputs) {
    env["WLR_RENDERER"] = "pixman";
    if (nested) {
        env["WLR_BACKENDS"] = "x11";
        env["WLR_X11_OUTPUTS"] = std::to_string(outputs);
    } else {
        env["WLR_BACKENDS"] = "headless";
        env["WLR_LIBINPUT_NO_DEVICES"] = "1";
        env["WLR_HEADLESS_OUTPUTS"] = std::to_string(outputs);
    }
}

// A nested compositor has mapped its window, which fills the X screen:
// input sent from now on reaches it.
bool showsItsWindow(const ScreenProbe& x) {
    const std::vector<ShownWindow> shown = ShownChildren(x.get(), x.root());
    return std::any_of(shown.begin(), shown.end(), [](const ShownWindow& w) {
        return w.attributes.width == Compositor::nestedWidth && w.attributes.height == Compositor::nestedHeight;
    });
}

// A binary PPM as grim writes it: "P6 width height 255" and RGB bytes.
display::Image readPpm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    if (magic != "P6" || maxValue != 255) throw std::runtime_error("not a PPM image: " + path.string());
    display::Image image{width, height, std::vector<display::Color>(static_cast<std::size_t>(width) * height)};
    for (display::Color& pixel : image.pixels) {
        unsigned char rgb[3] = {};
        in.read(reinterpret_cast<char*>(rgb), 3);
        pixel = display::Color{rgb[0]} | display::Color{rgb[1]} << 8 | display::Color{rgb[2]} << 16;
    }
    return image;
}

}  // namespace

std::vector<std::string> Compositor::missingTools(Kind kind, const std::vector<std::string>& more) {
    std::vector<std::string> tools;
    switch (kind) {
        case Kind::Sway: tools = {"sway", "swaymsg", "grim", "wtype"}; break;
        case Kind::Weston: tools = {"weston", "weston-screenshooter", "convert"}; break;
        case Kind::KWin: tools = {"kwin_wayland", "dbus-run-session"}; break;
        case Kind::Cage:
        case Kind::CageDecorating: tools = {"cage"}; break;
    }
    tools.insert(tools.end(), more.begin(), more.end());
    if (root()) tools.push_back("setpriv");
    std::vector<std::string> missing;
    for (const std::string& tool : tools)
        if (!installed(tool)) missing.push_back(tool);
    return missing;
}

void skipWithoutTools(Compositor::Kind kind, const std::vector<std::string>& more) {
    const std::vector<std::string> missing = Compositor::missingTools(kind, more);
    if (missing.empty()) return;
    std::string names;
    for (const std::string& tool : missing) names += " " + tool;
    GTEST_SKIP() << "not installed (scripts/deps.sh --tests):" << names;
}

Compositor::Compositor(Kind kind, int outputs, int scale, Host host) : kind_(kind), runtime_(folder_.path() / "run") {
    fs::create_directories(runtime_);
    fs::create_directories(folder_.path() / "home");
    fs::permissions(runtime_, fs::perms::owner_all);
    fs::permissions(folder_.path(), fs::perms::all);
    handToNobody(runtime_);
    handToNobody(folder_.path() / "home");
    Environment env = environment();
    env["WAYLAND_DISPLAY"] = std::nullopt;
    env["DISPLAY"] = std::nullopt;
    if (host == Host::Xvfb) {
        xvfb_ = std::make_unique<XvfbServer>(
            (folder_.path() / "xvfb.log").string(),
            std::to_string(nestedWidth) + "x" + std::to_string(nestedHeight + offOutputRows) + "x24");
        probe_ = std::make_unique<ScreenProbe>(xvfb_->name());
        env["DISPLAY"] = xvfb_->name();
    }
    const std::vector<std::string> argv = command(outputs, scale, env);
    server_ = std::make_unique<Process>(asUser(argv), env, (folder_.path() / "compositor.log").string());
    const bool up = Eventually(
        [&] {
            for (const auto& entry : fs::directory_iterator(runtime_)) {
                const std::string name = entry.path().filename().string();
                if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos) socket_ = name;
            }
            return !socket_.empty() && (kind != Kind::Sway || swaySocket().has_value());
        },
        10s);
    if (!up) throw std::runtime_error("the compositor did not start: " + server_->stderrText());
    if (probe_ && !Eventually([&] { return showsItsWindow(*probe_); }, 10s, 20ms))
        throw std::runtime_error("the compositor showed no window on the X server: " + server_->stderrText());
    if (kind == Kind::Sway) {
        // A seat offers clients a pointer and a keyboard only while it has
        // such devices: a virtual pointer, and a wtype that sleeps for an hour.
        pointer_ = start({program(VORLANTA_VIRTUAL_POINTER)}, "pointer.log");
        keyboard_ = start({"wtype", "-s", "3600000"}, "keyboard.log");
        swaymsg({"seat", "-", "cursor", "set", "0", "0"});
    }
}

std::vector<std::string> Compositor::command(int outputs, int scale, Environment& env) const {
    const bool nested = xvfb_ != nullptr;
    switch (kind_) {
        case Kind::Sway: {
            const fs::path config = folder_.path() / "sway.conf";
            // A bar at the bottom of each output, which the cover must cover too;
            // a window that asks for the keyboard gets it (sway only marks it urgent
            // by default).
            WriteFile(config,
                      "xwayland disable\n"
                      "focus_on_window_activation focus\n"
                      "output * bg #3060a0 solid_color scale " +
                          std::to_string(scale) +
                          "\n"
                          "bar {\n  position bottom\n  status_command echo status\n  colors {\n    background "
                          "#c04040\n  }\n}\n");
            fs::permissions(config, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            useWlroots(env, nested, outputs);
            return {"sway", "-c", config.string()};
        }
        case Kind::KWin: {
            // The program's copy: the installed one holds a file capability,
            // which an unprivileged user started by root may not take. A bus
            // of its own, which goes with it: without one it starts a bus that
            // outlives it.
            std::vector<std::string> argv{"dbus-run-session", "--", program("/usr/bin/kwin_wayland"),
                                          "--socket=wayland-test"};
            if (nested) argv.insert(argv.end(), {"--x11-display", env["DISPLAY"].value()});
            else argv.emplace_back("--virtual");
            argv.insert(argv.end(), {"--width=" + std::to_string(nested ? nestedWidth : 1024),
                                     "--height=" + std::to_string(nested ? nestedHeight : 768)});
            return argv;
        }
        case Kind::Cage:
        case Kind::CageDecorating: {
            useWlroots(env, nested, outputs);
            // A client that shows nothing keeps cage running; the test's own come beside it.
            std::vector<std::string> argv{"cage"};
            if (kind_ == Kind::CageDecorating) argv.emplace_back("-d");
            argv.insert(argv.end(), {"--", "sleep", "3600"});
            return argv;
        }
        case Kind::Weston: break;
    }
    // Pixman draws the output in memory; --debug lets weston-screenshooter read it back.
    return {"weston",
            std::string("--backend=") + (nested ? "x11-backend.so" : "headless-backend.so"),
            "--socket=wayland-test",
            "--width=" + std::to_string(nested ? nestedWidth : 800),
            "--height=" + std::to_string(nested ? nestedHeight : 600),
            "--idle-time=0",
            "--use-pixman",
            "--scale=" + std::to_string(scale),
            "--debug"};
}

Compositor::~Compositor() {
    keyboard_.reset();
    pointer_.reset();
    server_.reset();
}

std::optional<fs::path> Compositor::swaySocket() const {
    for (const auto& entry : fs::directory_iterator(runtime_))
        if (entry.path().filename().string().rfind("sway-ipc", 0) == 0) return entry.path();
    return std::nullopt;
}

Environment Compositor::environment() const {
    Environment env{{"XDG_RUNTIME_DIR", runtime_.string()},
                    {"HOME", (folder_.path() / "home").string()},
                    {"XDG_CONFIG_HOME", std::nullopt},
                    {"WINDIR", std::nullopt},
                    {"DISPLAY", std::nullopt},
                    {"VORLANTA_BACKEND", std::nullopt}};
    if (!socket_.empty()) env["WAYLAND_DISPLAY"] = socket_;
    if (auto sway = swaySocket()) env["SWAYSOCK"] = sway->string();
    return env;
}

std::string Compositor::program(const std::string& path) const {
    if (!root()) return path;
    const fs::path copy = folder_.path() / "bin" / fs::path(path).filename();
    if (!fs::exists(copy)) {
        fs::create_directories(copy.parent_path());
        fs::permissions(copy.parent_path(), fs::perms::all);
        fs::copy_file(path, copy);
        fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    }
    return copy.string();
}

std::vector<std::string> Compositor::asUser(const std::vector<std::string>& argv) const {
    if (!root()) return argv;
    std::vector<std::string> wrapped{"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    wrapped.insert(wrapped.end(), argv.begin(), argv.end());
    return wrapped;
}

std::unique_ptr<Process> Compositor::start(const std::vector<std::string>& argv, const std::string& stderrName,
                                           const Environment& changes) const {
    Environment env = environment();
    for (const auto& [name, value] : changes) env[name] = value;
    return std::make_unique<Process>(asUser(argv), env, (folder_.path() / stderrName).string());
}

int Compositor::run(const std::vector<std::string>& argv) const {
    auto process = start(argv, "client.log");
    const std::optional<int> status = process->waitFor(10s);
    if (!status) throw std::runtime_error(argv.front() + " did not end: " + process->stderrText());
    return *status;
}

void Compositor::swaymsg(const std::vector<std::string>& words) const {
    std::vector<std::string> argv{"swaymsg", "--"};  // a negative number is no option
    argv.insert(argv.end(), words.begin(), words.end());
    if (run(argv) != 0) throw std::runtime_error("swaymsg failed");
}

// The tree is JSON; python reads it more surely than a search through the text.
std::optional<Compositor::Toplevel> Compositor::toplevel(const std::string& title) const {
    const char* script = R"(
import json, sys
def walk(node):
    if node.get("name") == sys.argv[1] and node.get("app_id") is not None:
        # A floating window's rect leaves its title bar out; the border
        # below the content is as wide as those beside it.
        r, w = node["rect"], node["window_rect"]
        top = r["y"] + r["height"] - w["x"] - w["height"]
        print(r["x"] + w["x"], top, w["width"], w["height"], node["border"] != "csd", node["focused"])
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))
)";
    auto process = start({"sh", "-c", "swaymsg -t get_tree | python3 -c \"$0\" \"$1\"", script, title}, "tree.log");
    if (process->waitFor(10s) != 0) throw std::runtime_error("swaymsg -t get_tree failed: " + process->stderrText());
    std::istringstream found(process->stderrText());
    Toplevel window;
    std::string serverFrame, focused;
    if (!(found >> window.content.x >> window.content.y >> window.content.width >> window.content.height >>
          serverFrame >> focused))
        return std::nullopt;
    window.serverFrame = serverFrame == "True";
    window.focused = focused == "True";
    return window;
}

// One wtype for all the keys: each wtype is a keyboard of its own, and sway
// gives the focused window a leave and an enter whenever the keyboard in use
// changes.
void Compositor::type(const std::vector<std::string>& keys) const {
    std::vector<std::string> argv{"wtype"};
    for (const std::string& key : keys) argv.insert(argv.end(), {"-k", key});
    if (run(argv) != 0) throw std::runtime_error("wtype failed");
}

std::filesystem::path Compositor::userFolder(const std::string& name) const {
    const fs::path folder = folder_.path() / name;
    fs::create_directories(folder);
    handToNobody(folder);
    return folder;
}

void Compositor::placePointer(display::Point at) const {
    probe_->movePointer(at.x, nestedHeight + offOutputRows / 2);
    probe_->movePointer(at.x, at.y);
    probe_->sync();
}

// The whole group: the compositor may run under a bus of its own.
void Compositor::kill() { ::kill(-server_->pid(), SIGKILL); }

// Weston's screenshooter writes a PNG named after the time into the folder it runs in.
display::Image Compositor::screenshot() const {
    if (probe_) {
        const display::Rect screen{0, 0, nestedWidth, nestedHeight};
        return display::Image{screen.width, screen.height, probe_->colors(screen)};
    }
    const fs::path file = folder_.path() / "shot.ppm";
    std::error_code ignored;
    fs::remove(file, ignored);
    if (kind_ == Kind::Sway) {
        if (run({"grim", "-t", "ppm", file.string()}) != 0) throw std::runtime_error("grim failed");
        return readPpm(file);
    }
    const fs::path shots = folder_.path() / "shots";
    fs::remove_all(shots, ignored);
    fs::create_directories(shots);
    fs::permissions(shots, fs::perms::all);
    if (run({"sh", "-c", "cd '" + shots.string() + "' && exec weston-screenshooter"}) != 0) {
        throw std::runtime_error("weston-screenshooter failed");
    }
    for (const auto& entry : fs::directory_iterator(shots)) {
        if (run({"convert", entry.path().string(), file.string()}) != 0) throw std::runtime_error("convert failed");
        return readPpm(file);
    }
    throw std::runtime_error("weston-screenshooter wrote nothing");
}
