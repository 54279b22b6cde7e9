// A buffer of XRGB8888 pixels in shared memory, as the compositor reads them.
// The program's colours hold red in the low byte, XRGB8888 blue: xrgbOf turns
// one into the other. The unused byte is set as if it were an opaque alpha,
// since a compositor may copy the pixels into a picture that has alpha
// (weston's screenshots do; with a 0 there the window reads as transparent).
#pragma once

#include <wayland-client.h>

#include <cstdint>

#include "display/Display.h"
#include "display/LitLines.h"
#include "display/Raster.h"
#include "display/wayland/DirtyRows.h"

namespace display::wayland {

constexpr std::uint32_t xrgbOf(Color c) { return 0xFF000000u | (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu); }

class ShmBuffer {
public:
    ShmBuffer(wl_shm* shm, Size size);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* get() const { return buffer_; }
    PixelRows rows() const { return PixelRows{pixels_, size_.width, size_.height}; }
    // Whether the compositor still reads it: from an attach to its release.
    bool busy() const { return busy_; }
    void attached() { busy_ = true; }
    // What was drawn elsewhere since this buffer was last brought up to date
    // (everything, for a new one).
    DirtyRows& stale() { return stale_; }
    // The lines it showed when it was last committed.
    LitLines& shown() { return shown_; }
    // Brings it up to date with `newer`, a buffer of the same surface that
    // has everything drawn so far: where both showed only lines on the
    // background, by putting out its lines and drawing the newer ones; else
    // by copying the stale pixels in.
    void update(const ShmBuffer& newer);

private:
    static void released(void* data, wl_buffer* buffer);

    Size size_;
    std::uint32_t* pixels_ = nullptr;
    std::size_t bytes_ = 0;
    wl_buffer* buffer_ = nullptr;
    bool busy_ = false;
    DirtyRows stale_;
    LitLines shown_;
};

}  // namespace display::wayland
