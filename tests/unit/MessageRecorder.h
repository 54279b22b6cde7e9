// Windows whose procedure writes down every message it gets, so that a test
// can compare the order of deliveries with a table of expected ones.
#pragma once

#include <ios>
#include <ostream>
#include <vector>

#include "display/Display.h"
#include "winapi/Types.h"
#include "winapi/Window.h"

struct Delivery {
    UINT message = 0;
    HWND hwnd = 0;
    bool operator==(const Delivery&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Delivery& d) {
    return out << "{0x" << std::hex << d.message << std::dec << ", hwnd " << d.hwnd << "}";
}

inline std::vector<MSG>& WindowProcLog() {
    static std::vector<MSG> log;
    return log;
}

inline LRESULT RecordingWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg;
    msg.hwnd = hwnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    WindowProcLog().push_back(msg);
    return 0;
}

// A window that only takes messages, or, given a spec, one with a hidden surface.
inline HWND CreateRecordingWindow(const display::WindowSpec* spec = nullptr) {
    return CreateWindow(&RecordingWndProc, nullptr, spec);
}

inline std::vector<Delivery> Deliveries(const std::vector<MSG>& messages) {
    std::vector<Delivery> result;
    for (const MSG& msg : messages) result.push_back(Delivery{msg.message, msg.hwnd});
    return result;
}
