// The figures the Wayland backend is tuned by, in one place, each with why it
// is what it is. The limit on the lines a buffer is brought up to date by
// redrawing lives with them, in LitLines.
#pragma once

#include <cstddef>
#include <cstdint>

namespace display::wayland::tunables {

// Pixels: a damage rectangle per this many rows keeps a line across the
// screen to a few dozen small rectangles.
constexpr int damageBandHeight = 16;

// A surface's buffers are made while the compositor holds all the others;
// past this many the program waits for one to come back. A compositor gives a
// buffer back a little after the next one is committed, so three take turns
// where that comes after the next tick; the fourth covers a slow compositor.
constexpr std::size_t mostBuffers = 4;

// A row of changed pixels is kept as chunks of at least 1 << this pixels:
// narrower ones would make the damage a swarm of tiny rectangles.
constexpr int narrowestChunkShift = 4;

// Key repeat until the compositor tells its own (per second; milliseconds
// before the first repeat), the usual desktop defaults.
constexpr int defaultRepeatRate = 25;
constexpr int defaultRepeatDelayMillis = 600;

// A paste waits for the clipboard's owner as long as an X owner may take to answer.
constexpr std::int64_t clipboardTimeoutNanos = 1'000'000'000;
// Far more than any number typed into a field; a clipboard holding more is
// not read into memory but counts as no text.
constexpr std::size_t clipboardLimitBytes = 1 << 20;

// A cover shown as a fullscreen window may still be moving into place as the
// pointer enters it, and the positions told meanwhile are wrong: mutter
// animates a window's opening for 250 ms. After this long the pointer is
// asked for again, and where it enters then is where it is.
constexpr std::uint64_t placingMicros = 500'000;

// A compositor sends no frame callback for a surface it does not show (an
// output asleep, a window on another workspace). The ticks that wait for a
// frame wait this long at most, and are then made together.
constexpr std::uint64_t unansweredFrameMicros = 100'000;

// Points, the pointer's size where the desktop asks for none.
constexpr int defaultCursorSize = 24;

}  // namespace display::wayland::tunables
