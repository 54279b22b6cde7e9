/*
 * Runs a system timer on a hidden window of its own; each WM_TIMER that window receives calls
 * OnTimer with the timer as sender. Changing Enabled, Interval or OnTimer goes through
 * UpdateTimer, which stops any running timer and starts a new one only while all three allow it.
 */
#include "forms/TTimer.h"

#include "forms/Exception.h"
#include "forms/TApplication.h"
#include "winapi/Messages.h"
#include "winapi/Timers.h"
#include "winapi/Window.h"

// The window is created with this timer as its data, which WndProc reads back to find whose
// OnTimer to call.
TTimer::TTimer(TComponent* owner) : TComponent(owner), window_(CreateWindow(&TTimer::WndProc, this, nullptr)) {}

TTimer::~TTimer() {
    KillTimer(window_, 1);
    DestroyWindow(window_);
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    UpdateTimer();
}

void TTimer::SetInterval(UINT interval) {
    if (interval == interval_) return;
    interval_ = interval;
    UpdateTimer();
}

void TTimer::UpdateTimer() {
    // Killing first drops the running timer, so a changed interval counts afresh from now; a
    // SetTimer result of 0 means no timer was started.
    KillTimer(window_, 1);
    if (enabled_ && interval_ != 0 && OnTimer && SetTimer(window_, 1, interval_) == 0)
        throw Exception("Not enough timers available");
}

const Property<TTimer> TTimer::properties_[] = {
    {"Enabled", [](TTimer& t, const LayoutValue& v) { t.SetEnabled(v.asBoolean()); }},
    {"Interval",
     [](TTimer& t, const LayoutValue& v) {
         const std::int32_t interval = v.asInteger();
         // Only 0 ... 65535 fits the 16-bit interval; 0 is accepted and keeps the timer stopped.
         if (interval < 0 || interval > 0xFFFF)
             throw Exception("Invalid property value: Interval " + std::to_string(interval));
         t.SetInterval(static_cast<UINT>(interval));
     }},
    {"OnTimer",
     [](TTimer& t, const LayoutValue& v) {
         t.OnTimer = t.EventHandler(v);
         // OnTimer is assigned directly, not through a setter, so the timer is started or stopped
         // here: without a handler UpdateTimer starts none.
         t.UpdateTimer();
     }},
};

void TTimer::SetProperty(const std::string& name, const LayoutValue& value) {
    if (!ReadProperty(properties_, *this, name, value)) UnknownProperty(name);
}

LRESULT TTimer::WndProc(HWND hwnd, UINT message, WPARAM, LPARAM) {
    auto* timer = static_cast<TTimer*>(GetWindowData(hwnd));
    if (message == WM_TIMER && timer->OnTimer) CallEventHandler(timer->OnTimer, timer);
    return 0;
}
