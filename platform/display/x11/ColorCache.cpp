/*
 * Hands out colormap pixels from two stores: a most-recent-first list of ordinary colours, with a
 * map from each colour to its list node, and a plain map of lasting colours. pixel() looks in the
 * lasting store, then the recent one, and only then allocates. lastingPixel() moves a recent entry
 * across with its cell and frees nothing. A cell goes back through the free callback only when it
 * is marked owned.
 */
#include "display/x11/ColorCache.h"

#include <utility>

namespace display::x11 {

ColorCache::ColorCache(std::size_t capacity, Allocate allocate, Free free)
    : capacity_(capacity), allocate_(std::move(allocate)), free_(std::move(free)) {}

ColorCache::~ColorCache() {
    for (const Entry& entry : recent_) release(entry.cell);
    for (const auto& [color, cell] : lasting_) release(cell);
}

unsigned long ColorCache::pixel(Color color) {
    if (auto found = lasting_.find(color); found != lasting_.end()) return found->second.pixel;
    if (auto found = byColor_.find(color); found != byColor_.end()) {
        // splice moves the node to the front without invalidating the iterator that byColor_
        // holds, so the map stays right.
        recent_.splice(recent_.begin(), recent_, found->second);
        return found->second->cell.pixel;
    }
    // With capacity 2, asking for A then B leaves the list as B, A; asking for C then frees A's
    // cell and leaves C, B.
    if (recent_.size() >= capacity_) {
        release(recent_.back().cell);
        byColor_.erase(recent_.back().color);
        recent_.pop_back();
    }
    recent_.push_front(Entry{color, allocate_(color)});
    byColor_[color] = recent_.begin();
    return recent_.front().cell.pixel;
}

// A colour that is already cached moves over to the lasting ones with its cell.
unsigned long ColorCache::lastingPixel(Color color) {
    if (auto found = lasting_.find(color); found != lasting_.end()) return found->second.pixel;
    Cell cell;
    if (auto found = byColor_.find(color); found != byColor_.end()) {
        cell = found->second->cell;
        recent_.erase(found->second);
        byColor_.erase(found);
    } else {
        cell = allocate_(color);
    }
    lasting_[color] = cell;
    return cell.pixel;
}

void ColorCache::release(const Cell& cell) {
    if (cell.owned) free_(cell.pixel);
}

}  // namespace display::x11
