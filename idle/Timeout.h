// The idle time after which the saver starts, kept below the delay after which
// GNOME blanks the screen: a saver that starts on a blank screen shows nothing.
#pragma once

#include <chrono>
#include <optional>

namespace idle {

struct Timeout {
    std::chrono::milliseconds idle;
    // True when the time the user asked for was replaced, because GNOME
    // blanks the screen before it.
    bool shortened = false;
};

// `asked` is the user's time, if any; `blankDelay` GNOME's screen-blank delay,
// zero when GNOME never blanks it (or is not there to ask).
Timeout chooseTimeout(std::optional<std::chrono::milliseconds> asked, std::chrono::seconds blankDelay);

}  // namespace idle
