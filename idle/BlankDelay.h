// How long GNOME lets the session stay idle before it blanks the screen, and
// word when the user changes it.
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <functional>

namespace idle {

class BlankDelay {
public:
    BlankDelay();
    ~BlankDelay();
    BlankDelay(const BlankDelay&) = delete;
    BlankDelay& operator=(const BlankDelay&) = delete;

    // The session's `idle-delay` setting (org.gnome.desktop.session); zero
    // when the screen is never blanked or GNOME's settings are not installed.
    std::chrono::seconds current() const;
    // Calls `changed` whenever the setting changes.
    void onChange(std::function<void()> changed);

private:
    static void settingChanged(GSettings* settings, const char* key, gpointer self);

    GSettings* settings_ = nullptr;
    std::function<void()> changed_;
};

}  // namespace idle
