#include "winapi/Timers.h"

#include <algorithm>
#include <vector>

#include "display/Display.h"
#include "winapi/Messages.h"

namespace {

struct Timer {
    HWND hwnd;
    UINT id;
    std::uint64_t intervalMicros;
    std::uint64_t due;
};

std::vector<Timer>& timers() {
    static std::vector<Timer> list = [] {
        std::vector<Timer> v;
        v.reserve(MAX_TIMERS);
        return v;
    }();
    return list;
}

// Ticks due up to this time are made even when the program is behind them.
std::uint64_t& owedUntil() {
    static std::uint64_t until = 0;
    return until;
}

std::vector<Timer>::iterator find(HWND hwnd, UINT id) {
    auto& list = timers();
    return std::find_if(list.begin(), list.end(), [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
}

}  // namespace

UINT SetTimer(HWND hwnd, UINT id, UINT elapse) {
    const std::uint64_t interval = std::uint64_t{elapse} * 1000;
    const std::uint64_t due = display::screen().monotonicMicros() + interval;
    auto it = find(hwnd, id);
    if (it != timers().end()) {
        *it = Timer{hwnd, id, interval, due};
        return id;
    }
    if (timers().size() >= MAX_TIMERS) return 0;
    timers().push_back(Timer{hwnd, id, interval, due});
    return id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
    auto it = find(hwnd, id);
    if (it == timers().end()) return FALSE;
    timers().erase(it);
    return TRUE;
}

bool TakeDueTimer(MSG& msg, std::uint64_t now) {
    auto& list = timers();
    auto earliest =
        std::min_element(list.begin(), list.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (earliest == list.end() || earliest->due > now) return false;
    // Keep the rhythm of the deadlines while we keep up; after a stall start
    // afresh from now rather than firing the missed ticks back to back. A
    // tick owed is late by the wait that owes it, not by a stall.
    const bool owed = earliest->due <= owedUntil();
    earliest->due += earliest->intervalMicros;
    if (earliest->due <= now && !owed) earliest->due = now + earliest->intervalMicros;
    msg = MSG{};
    msg.hwnd = earliest->hwnd;
    msg.message = WM_TIMER;
    msg.wParam = earliest->id;
    return true;
}

std::optional<std::uint64_t> NextTimerDue() {
    auto& list = timers();
    auto earliest =
        std::min_element(list.begin(), list.end(), [](const Timer& a, const Timer& b) { return a.due < b.due; });
    if (earliest == list.end()) return std::nullopt;
    return earliest->due;
}

void OweTicksUntil(std::uint64_t end) { owedUntil() = end; }

void KillAllTimers() {
    timers().clear();
    owedUntil() = 0;
}
