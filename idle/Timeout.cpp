#include "Timeout.h"

namespace idle {

namespace {

using std::chrono::milliseconds;
using namespace std::chrono_literals;

// Without a time from the user: a minute before the screen blanks, or half
// the delay when that is shorter than two minutes; five minutes where the
// screen is never blanked.
milliseconds defaultIdle(std::chrono::seconds blankDelay) {
    if (blankDelay == 0s) return 5min;
    if (blankDelay >= 2min) return blankDelay - 1min;
    return milliseconds(blankDelay) / 2;
}

}  // namespace

Timeout chooseTimeout(std::optional<milliseconds> asked, std::chrono::seconds blankDelay) {
    if (!asked) return {defaultIdle(blankDelay)};
    if (blankDelay > 0s && *asked >= blankDelay) return {defaultIdle(blankDelay), true};
    return {*asked};
}

}  // namespace idle
