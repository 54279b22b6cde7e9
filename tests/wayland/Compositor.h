// A private Wayland compositor for a test: sway (with a bar and a pointer
// device, so that `swaymsg seat - cursor` reaches clients), weston, KWin or
// cage. Each runs headless (KWin's virtual backend: no screenshots, no input
// but its own) or nested in a window on an X server of the test's own, which
// fills that server's screen: there the test sends real input with XTest and
// reads the output off the X screen. As root, the compositor and every client
// run as nobody with a private runtime folder, since sway refuses to run as root.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/Display.h"
#include "support/Process.h"
#include "support/TempFolder.h"

class ScreenProbe;
class XvfbServer;

class Compositor {
public:
    // What sway shows without the program: its background and, along the
    // bottom edge of each output, its bar (as 0x00BBGGRR).
    static constexpr display::Color background = 0xA06030;
    static constexpr display::Color bar = 0x4040C0;

    // cage runs a client of its own (one that shows nothing); with
    // CageDecorating it grants the server-side decorations windows ask for.
    enum class Kind { Sway, Weston, KWin, Cage, CageDecorating };
    enum class Host { Headless, Xvfb };
    // A nested compositor's output, at the top left of the X screen, which
    // has a strip below it where the pointer is off the compositor's window.
    static constexpr int nestedWidth = 1024, nestedHeight = 768, offOutputRows = 32;
    // The tools a test needs that are not installed, empty when all are:
    // the compositor's and `more` of the test's own.
    static std::vector<std::string> missingTools(Kind kind, const std::vector<std::string>& more = {});

    // The outputs have `scale` pixels per point.
    Compositor(Kind kind, int outputs, int scale = 1, Host host = Host::Headless);
    ~Compositor();

    // A program of the build, where the compositor's user can run it: as
    // root a copy in the private folder, since the build folder may be closed
    // to nobody.
    std::string program(const std::string& path) const;
    // Starts a client of the compositor, as the compositor's user, with the
    // environment changed further by `changes`.
    std::unique_ptr<Process> start(const std::vector<std::string>& argv, const std::string& stderrName,
                                   const Environment& changes = {}) const;
    // Runs a client to its end and returns its exit status.
    int run(const std::vector<std::string>& argv) const;
    // `swaymsg` with these words.
    void swaymsg(const std::vector<std::string>& words) const;
    // Where sway shows the toplevel of this title, if it shows one: the
    // content's rectangle, and whether sway draws its frame.
    struct Toplevel {
        display::Rect content;
        bool serverFrame = false;
        bool focused = false;
    };
    std::optional<Toplevel> toplevel(const std::string& title) const;
    // Types the keys, named as keysyms are, with wtype. Keys typed by one call
    // and the next reach the focused window after a leave and an enter.
    void type(const std::vector<std::string>& keys) const;
    // The compositor's socket, as its clients find it: in the runtime folder under its name.
    const std::filesystem::path& runtimeFolder() const { return runtime_; }
    const std::string& socketName() const { return socket_; }
    // A new folder in the private one that the compositor's user owns.
    std::filesystem::path userFolder(const std::string& name) const;
    // Ends the compositor at once, as a crash would.
    void kill();
    // The whole layout as the compositor shows it, read back with grim
    // (sway) or weston-screenshooter, or off the X screen it is nested in.
    display::Image screenshot() const;
    // The X server a nested compositor's window is on: real input goes to
    // the compositor through it. Only for Host::Xvfb.
    ScreenProbe& xServer() const { return *probe_; }
    // Puts the nested compositor's pointer at `at` of its output: it goes off
    // the compositor's window and comes back in, since weston's X11 backend
    // takes the pointer's position only as it enters its window and follows
    // moves from there.
    void placePointer(display::Point at) const;
    const std::filesystem::path& folder() const { return folder_.path(); }

private:
    std::vector<std::string> asUser(const std::vector<std::string>& argv) const;
    Environment environment() const;
    std::optional<std::filesystem::path> swaySocket() const;

    std::vector<std::string> command(int outputs, int scale, Environment& env) const;

    Kind kind_;
    TempFolder folder_{"wayland"};
    std::unique_ptr<XvfbServer> xvfb_;
    std::unique_ptr<ScreenProbe> probe_;
    std::filesystem::path runtime_;
    std::unique_ptr<Process> server_;
    std::unique_ptr<Process> pointer_;
    std::unique_ptr<Process> keyboard_;
    std::string socket_;
};

// Marks the running test skipped when a tool it needs is missing (see
// Compositor::missingTools); the caller returns when the test IsSkipped().
void skipWithoutTools(Compositor::Kind kind, const std::vector<std::string>& more = {});
