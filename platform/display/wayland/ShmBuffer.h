// A buffer of XRGB8888 pixels in shared memory, as the compositor reads them.
// The program's colours hold red in the low byte, XRGB8888 blue: xrgbOf turns one into the other.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <functional>

#include "display/Display.h"
#include "display/wayland/DirtyRows.h"

namespace display::wayland {

constexpr std::uint32_t xrgbOf(Color c) { return (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu); }

class ShmBuffer {
public:
    ShmBuffer(wl_shm* shm, Size size);
    ~ShmBuffer();
    ShmBuffer(const ShmBuffer&) = delete;
    ShmBuffer& operator=(const ShmBuffer&) = delete;

    wl_buffer* get() const { return buffer_; }
    // Whether the compositor still reads it: from an attach to its release.
    bool busy() const { return busy_; }
    void attached() { busy_ = true; }
    // Called when the compositor gives it back.
    std::function<void()> onReleased;
    // What changed in the image since this buffer was last brought up to date.
    DirtyRows& stale() { return stale_; }
    // Copies the stale pixels of `image` (of this buffer's size, its pixels
    // already XRGB8888) in.
    void update(const Image& image);

private:
    static void released(void* data, wl_buffer* buffer);

    Size size_;
    std::uint32_t* pixels_ = nullptr;
    std::size_t bytes_ = 0;
    wl_buffer* buffer_ = nullptr;
    bool busy_ = false;
    DirtyRows stale_;
};

}  // namespace display::wayland
