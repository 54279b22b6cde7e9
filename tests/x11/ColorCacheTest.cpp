#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "display/x11/ColorCache.h"

using display::Color;
using display::x11::ColorCache;

namespace {

// A colormap of numbered cells: each allocation takes the next cell; colours
// above 0xF00000 come back as cells of another program's, not ours to free.
class FakeColormap {
public:
    std::unique_ptr<ColorCache> cache(std::size_t capacity) {
        return std::make_unique<ColorCache>(
            capacity,
            [this](Color color) {
                allocated.push_back(color);
                return ColorCache::Cell{100 + allocated.size(), color < 0xF00000};
            },
            [this](unsigned long pixel) { freed.push_back(pixel); });
    }
    std::vector<Color> allocated;
    std::vector<unsigned long> freed;
};

}  // namespace

TEST(ColorCacheTest, AColourIsAllocatedOnceWhileItIsCached) {
    FakeColormap colormap;
    auto cache = colormap.cache(4);
    const unsigned long red = cache->pixel(0x0000FF);
    EXPECT_EQ(cache->pixel(0x00FF00), 102u);
    EXPECT_EQ(cache->pixel(0x0000FF), red);
    EXPECT_EQ(colormap.allocated, (std::vector<Color>{0x0000FF, 0x00FF00}));
    EXPECT_TRUE(colormap.freed.empty());
}

// The figure draws in a new colour every tick: the cache must stay bounded
// and give back the cell of the colour used longest ago, never a recent one.
TEST(ColorCacheTest, ANewColourBeyondTheCapacityFreesTheCellUsedLongestAgo) {
    FakeColormap colormap;
    auto cache = colormap.cache(3);
    cache->pixel(1);  // cell 101
    cache->pixel(2);  // cell 102
    cache->pixel(3);  // cell 103
    cache->pixel(1);  // used again: now 2 is the oldest
    cache->pixel(4);  // cell 104
    EXPECT_EQ(colormap.freed, (std::vector<unsigned long>{102}));
    cache->pixel(2);  // gone, so allocated again: cell 105, and 3 goes
    EXPECT_EQ(colormap.freed, (std::vector<unsigned long>{102, 103}));
    EXPECT_EQ(colormap.allocated, (std::vector<Color>{1, 2, 3, 4, 2}));
}

TEST(ColorCacheTest, ThousandsOfColoursKeepOnlyTheCapacityAllocated) {
    FakeColormap colormap;
    auto cache = colormap.cache(8);
    for (Color c = 3; c < 30000; c += 3) cache->pixel(c);
    EXPECT_EQ(colormap.allocated.size() - colormap.freed.size(), 8u);
}

TEST(ColorCacheTest, LastingColoursOutliveAnyNumberOfOthersAndAreFreedAtTheEnd) {
    FakeColormap colormap;
    auto cache = colormap.cache(2);
    const unsigned long grey = cache->pixel(0xC0C0C0);
    EXPECT_EQ(cache->lastingPixel(0xC0C0C0), grey) << "a cached colour keeps its cell when it becomes lasting";
    const unsigned long black = cache->lastingPixel(0);
    for (Color c = 1; c < 10; ++c) cache->pixel(c);
    EXPECT_EQ(cache->pixel(0xC0C0C0), grey);
    EXPECT_EQ(cache->pixel(0), black);
    EXPECT_EQ(std::count(colormap.allocated.begin(), colormap.allocated.end(), 0xC0C0C0), 1);
    EXPECT_EQ(std::count(colormap.freed.begin(), colormap.freed.end(), grey), 0);
    cache.reset();
    EXPECT_EQ(std::count(colormap.freed.begin(), colormap.freed.end(), grey), 1);
    EXPECT_EQ(std::count(colormap.freed.begin(), colormap.freed.end(), black), 1);
    EXPECT_EQ(colormap.freed.size(), colormap.allocated.size()) << "every cell of ours is given back";
}

TEST(ColorCacheTest, ACellThatIsNotOursIsNeverFreed) {
    FakeColormap colormap;
    auto cache = colormap.cache(1);
    const unsigned long borrowed = cache->pixel(0xFF0000);
    cache->pixel(1);
    cache->lastingPixel(0xFE0000);
    cache.reset();
    EXPECT_EQ(std::count(colormap.freed.begin(), colormap.freed.end(), borrowed), 0);
    EXPECT_EQ(colormap.freed, (std::vector<unsigned long>{102}));
}
