#include "display/wayland/SurfaceBuffers.h"

#include <algorithm>

#include "display/Raster.h"
#include "display/wayland/WaylandTunables.h"

namespace display::wayland {

SurfaceBuffers::SurfaceBuffers(WaylandConnection& connection, Color background)
    : connection_(connection), background_(background), lit_(xrgbOf(background)) {}

void SurfaceBuffers::resize(Size size) {
    size_ = size;
    damage_.reset(size);
    drawing_ = nullptr;
    buffers_.clear();
    ShmBuffer* buffer = freeBuffer();
    damage_.mark(fillRect(buffer->rows(), Rect{0, 0, size.width, size.height}, xrgbOf(background_)));
    lit_.cleared();
    buffer->stale().clear();
    drawing_ = buffer;
}

void SurfaceBuffers::drawLine(Point from, Point to, Color color) {
    if (ShmBuffer* buffer = target()) {
        display::drawLine(buffer->rows(), from, to, xrgbOf(color));
        damage_.markLine(from, to);
        lit_.drawn(from, to, xrgbOf(color));
    }
}

void SurfaceBuffers::fill(Rect area, Color color) {
    ShmBuffer* buffer = target();
    if (buffer == nullptr) return;
    const Rect filled = fillRect(buffer->rows(), area, xrgbOf(color));
    damage_.mark(filled);
    if (color == background_ && filled == Rect{0, 0, size_.width, size_.height}) lit_.cleared();
    else lit_.lost();
}

// The picture's colours are turned into the buffer's format first.
void SurfaceBuffers::drawImage(Point to, const Image& image, Rect source, std::optional<Color> transparent) {
    ShmBuffer* buffer = target();
    if (buffer == nullptr) return;
    Image converted = image;
    for (Color& c : converted.pixels) c = xrgbOf(c);
    if (transparent) transparent = xrgbOf(*transparent);
    damage_.mark(display::drawImage(buffer->rows(), to, converted, source, transparent));
    lit_.lost();
}

void SurfaceBuffers::paint(const std::function<Rect(PixelRows)>& draw) {
    if (ShmBuffer* buffer = target()) {
        damage_.mark(draw(buffer->rows()));
        lit_.lost();
    }
}

// The buffer drawing goes into; none before the surface has a size.
ShmBuffer* SurfaceBuffers::target() {
    if (buffers_.empty()) return nullptr;
    while (drawing_ == nullptr) {
        ShmBuffer* buffer = freeBuffer();
        if (buffer == nullptr) {
            connection_.dispatch(std::nullopt);  // a release, or a new size that makes fresh buffers
            continue;
        }
        buffer->update(*buffers_.front());  // the one just committed
        drawing_ = buffer;
    }
    return drawing_;
}

// A new buffer has everything stale.
ShmBuffer* SurfaceBuffers::freeBuffer() {
    for (auto& buffer : buffers_)
        if (!buffer->busy()) return buffer.get();
    if (buffers_.size() == tunables::mostBuffers) return nullptr;
    buffers_.push_back(std::make_unique<ShmBuffer>(connection_.shm(), size_));
    return buffers_.back().get();
}

// Every other buffer now lacks what changed since the last commit.
bool SurfaceBuffers::attachTo(wl_surface* surface) {
    if (damage_.empty() || drawing_ == nullptr) return false;
    wl_surface_attach(surface, drawing_->get(), 0, 0);
    drawing_->attached();
    drawing_->shown() = lit_;
    for (const Rect& r : damage_.bands(tunables::damageBandHeight))
        wl_surface_damage_buffer(surface, r.x, r.y, r.width, r.height);
    for (auto& buffer : buffers_)
        if (buffer.get() != drawing_) buffer->stale().add(damage_);
    damage_.clear();
    // The most recently committed first: it has everything drawn so far, and
    // of the buffers given back the first found lacks the least.
    const auto committed =
        std::find_if(buffers_.begin(), buffers_.end(), [this](const auto& buffer) { return buffer.get() == drawing_; });
    std::rotate(buffers_.begin(), committed, committed + 1);
    drawing_ = nullptr;
    return true;
}

}  // namespace display::wayland
