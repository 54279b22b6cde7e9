// A GNOME session of the test's own, without a screen: a session bus,
// mutter as a headless Wayland compositor with one virtual monitor (its idle
// monitor and remote-desktop input on the bus), and gnome-session with an
// empty session, for its inhibitors. gnome-session also needs a system bus:
// a second private one stands in for it.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "PrivateBus.h"
#include "support/Process.h"
#include "support/TempFolder.h"

class GnomeSession {
public:
    // The virtual monitor has `monitor` pixels (WIDTHxHEIGHT).
    explicit GnomeSession(std::string monitor = "1024x768");
    ~GnomeSession();

    // The programs the session needs that are not installed (scripts/deps.sh
    // installs them), empty when all are.
    static std::vector<std::string> missingPrograms();

    // What a program of the session needs in its environment.
    Environment environment() const;
    const std::filesystem::path& folder() const { return folder_.path(); }
    // The time since the last input, as mutter counts it.
    std::chrono::milliseconds idleTime() const;
    // Whether gnome-session holds an inhibitor that keeps the session from idling.
    bool idleInhibited() const;
    // Input as a remote desktop sends it: a key (evdev code) pressed and
    // released, and the pointer moved by a distance.
    void pressKey(unsigned keycode) const { pressKeys({keycode}); }
    // Keys pressed in order and released in reverse, as a combination is typed.
    void pressKeys(const std::vector<unsigned>& keycodes) const;
    void movePointer(double dx, double dy) const;
    // A pointer button (evdev code) pressed and released.
    void click(unsigned button) const;
    // Gives the monitor `scale` pixels per point, as GNOME's display settings
    // do; mutter offers a scale only where the monitor stays 800 by 480
    // points or more (scale 2: 1920x1080, say).
    void setScale(int scale) const;
    // Ends mutter at once and starts a new one on the same bus, as GNOME
    // Shell's restart on X11 does: a new idle monitor under the same name.
    void restartCompositor();

private:
    void startCompositor();

    std::string monitor_;
    TempFolder folder_{"idle"};
    std::unique_ptr<PrivateBus> systemBus_;
    std::unique_ptr<PrivateBus> bus_;
    std::unique_ptr<Process> mutter_;
    std::unique_ptr<Process> sessionManager_;
    std::string remoteSession_;
};
