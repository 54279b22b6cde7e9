// The figures the X11 backend is tuned by, in one place, each with why it is
// what it is.
#pragma once

#include <cstddef>
#include <cstdint>

namespace display::x11::tunables {

// A paste waits for the selection's owner this long before it counts as no
// text: an owner that answers at all answers in milliseconds.
constexpr std::int64_t clipboardReplyNanos = 1'000'000'000;
// The longest text a paste takes, in bytes: far more than any number, and
// little enough that a huge selection costs neither memory nor time.
constexpr long clipboardLimitBytes = 1 << 20;

// How long a new dialog waits for the window manager to tell its frame: long
// enough for a busy manager; the program shows nothing until then.
constexpr std::int64_t frameExtentsWaitNanos = 1'000'000'000;
// Far more items than any root property the program reads has (a manager
// supports a few hundred requests): a longer value is no manager's, and
// counts as absent.
constexpr long rootPropertyItemLimit = 4096;

// Where the server's word that a frame was shown does not come (the window
// went, or the server dropped it), the next frame goes out after this many
// refreshes all the same.
constexpr std::uint64_t unansweredFrameRefreshes = 4;

// How long the cover's keyboard grab is tried: long enough for a menu to
// close or a window to become viewable, short enough that whoever started the
// saver soon learns why it did not stay.
constexpr std::int64_t grabPatienceNanos = 1'000'000'000;

// Colours kept allocated: enough for the few colours of a dialog and the last
// colours of the figure, which redraws every tick in a new one; few enough to
// leave a 256-cell colormap to the other programs on the screen.
constexpr std::size_t cachedColors = 32;

}  // namespace display::x11::tunables
