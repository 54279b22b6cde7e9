#include "support/RunUntil.h"

#include <algorithm>
#include <memory>

void RunUntil(display::HeadlessDisplay& screen, std::uint64_t micros, const std::function<void()>& turn) {
    // The display runs a scripted action in the first wait that reaches its
    // time, and the loop waits only once it has nothing left to handle. The
    // mark lies strictly ahead: a wait that finds an action already due runs it
    // and then moves the clock on to whatever comes next.
    const std::uint64_t mark = std::max(micros, screen.monotonicMicros()) + 1;
    // Shared, so that the mark left behind by a turn that threw writes to no dead local.
    const auto reached = std::make_shared<bool>(false);
    screen.at(mark, [reached](display::HeadlessDisplay&) { *reached = true; });
    while (!*reached) turn();
}
