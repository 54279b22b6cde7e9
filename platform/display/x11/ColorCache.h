// Pixel values for colours on a screen whose pixels are colormap cells: each
// colour is allocated once and remembered. The saver's figure takes a new
// colour on every tick, so the cache holds a bounded number of colours and
// frees the cell of the one used longest ago to make room; colours that must
// last (window backgrounds, which the server paints by itself) are kept apart
// and never freed while the cache lives.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>

#include "display/Display.h"

namespace display::x11 {

class ColorCache {
public:
    struct Cell {
        unsigned long pixel = 0;
        bool owned = false;  // whether the cell was allocated for us and must be freed
    };
    using Allocate = std::function<Cell(Color)>;
    using Free = std::function<void(unsigned long pixel)>;

    ColorCache(std::size_t capacity, Allocate allocate, Free free);
    ~ColorCache();
    ColorCache(const ColorCache&) = delete;
    ColorCache& operator=(const ColorCache&) = delete;

    // A pixel that shows the colour until this colour has been among the
    // `capacity` colours asked for least recently.
    unsigned long pixel(Color color);
    // A pixel that shows the colour for as long as the cache lives.
    unsigned long lastingPixel(Color color);

private:
    struct Entry {
        Color color;
        Cell cell;
    };
    void release(const Cell& cell);

    std::size_t capacity_;
    Allocate allocate_;
    Free free_;
    std::list<Entry> recent_;  // the most recently used first
    std::unordered_map<Color, std::list<Entry>::iterator> byColor_;
    std::unordered_map<Color, Cell> lasting_;
};

}  // namespace display::x11
