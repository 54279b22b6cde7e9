// A component that calls OnTimer about once per Interval while Enabled.
#pragma once

#include "forms/Property.h"
#include "forms/TComponent.h"
#include "winapi/Types.h"

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Milliseconds, 16-bit unsigned as the system timer takes them.
    UINT Interval() const { return interval_; }
    void SetInterval(UINT interval);
    TNotifyEvent OnTimer;

    void SetProperty(const std::string& name, const LayoutValue& value) override;

private:
    static const Property<TTimer> properties_[];

    static LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void UpdateTimer();

    bool enabled_ = true;
    UINT interval_ = 1000;
    HWND window_;
};
