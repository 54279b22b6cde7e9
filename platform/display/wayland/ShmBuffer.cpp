/*
 * Makes a buffer of pixels in shared memory for the compositor and follows its release events to
 * know whether the compositor still holds it. It is brought up to date from a newer buffer of the
 * same surface, and since a new buffer starts wholly stale, its first update copies every row.
 */
#include "display/wayland/ShmBuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace display::wayland {

ShmBuffer::ShmBuffer(wl_shm* shm, Size size) : size_(size) {
    const int stride = size.width * 4;
    // At four bytes per pixel, a 640 by 480 buffer has a 2560-byte stride and 1228800 bytes.
    bytes_ = static_cast<std::size_t>(stride) * size.height;
    const int fd = memfd_create("wayland-buffer", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes_)) < 0) {
        if (fd >= 0) close(fd);
        throw std::runtime_error("cannot make a shared-memory buffer");
    }
    void* memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        throw std::runtime_error("cannot map a shared-memory buffer");
    }
    pixels_ = static_cast<std::uint32_t*>(memory);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes_));
    buffer_ = wl_shm_pool_create_buffer(pool, 0, size.width, size.height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    // The pool and the descriptor can go at once, since the buffer and the mapping keep the
    // memory.
    close(fd);
    static const wl_buffer_listener listener{.release = released};
    wl_buffer_add_listener(buffer_, &listener, this);
    stale_.reset(size);
    stale_.mark(Rect{0, 0, size.width, size.height});
}

ShmBuffer::~ShmBuffer() {
    wl_buffer_destroy(buffer_);
    munmap(pixels_, bytes_);
}

void ShmBuffer::released(void* data, wl_buffer*) {
    auto* self = static_cast<ShmBuffer*>(data);
    self->busy_ = false;
}

void ShmBuffer::update(const ShmBuffer& newer) {
    if (shown_.exact() && newer.shown_.exact()) {
        shown_.redraw(rows(), newer.shown_);
    } else {
        stale_.forEach([&](int y, int left, int right) {
            const std::size_t row = static_cast<std::size_t>(y) * size_.width;
            // Copies each stale span from left up to, but not including, right, at the same offset
            // in both buffers.
            std::memcpy(pixels_ + row + left, newer.pixels_ + row + left, sizeof(std::uint32_t) * (right - left));
        });
    }
    stale_.clear();
}

}  // namespace display::wayland
