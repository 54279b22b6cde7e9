#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "display/Raster.h"
#include "display/wayland/DirtyRows.h"

using display::Point;
using display::Rect;
using display::Size;
using display::wayland::DirtyRows;

namespace {
struct Span {
    int y, left, right;
    bool operator==(const Span&) const = default;
};
void PrintTo(const Span& r, std::ostream* os) { *os << "row " << r.y << " [" << r.left << ", " << r.right << ")"; }

std::vector<Span> runsOf(DirtyRows& dirty) {
    std::vector<Span> runs;
    dirty.forEach([&](int y, int left, int right) { runs.push_back(Span{y, left, right}); });
    return runs;
}
}  // namespace

// A 1024-pixel row has 64 chunks of 16 pixels.
TEST(DirtyRowsTest, MarksWholeChunksTopRowFirstAndIgnoresWhatLiesOutside) {
    DirtyRows dirty;
    dirty.reset(Size{1024, 10});
    dirty.mark(5, 3, 4);
    dirty.mark(2, 20, 40);      // two chunks
    dirty.mark(5, 1000, 2000);  // the last two chunks, cut at the edge
    dirty.mark(5, 17, 18);      // next to the first: one run
    dirty.mark(-1, 0, 5);
    dirty.mark(10, 0, 5);
    dirty.mark(3, 4, 4);  // empty
    EXPECT_EQ(runsOf(dirty), (std::vector<Span>{{2, 16, 48}, {5, 0, 32}, {5, 992, 1024}}));
    dirty.clear();
    EXPECT_TRUE(dirty.empty());
    EXPECT_TRUE(runsOf(dirty).empty());
}

// A narrow image still has chunks of 16 pixels; a wide one chunks of the
// power of two that makes at most 64 of them.
TEST(DirtyRowsTest, ChunksFitTheWidth) {
    const struct {
        int width;
        int x;
        Span run;
    } cases[] = {
        {100, 99, {0, 96, 100}}, {1920, 0, {0, 0, 32}}, {1920, 1919, {0, 1888, 1920}}, {4096, 64, {0, 64, 128}}};
    for (const auto& c : cases) {
        DirtyRows dirty;
        dirty.reset(Size{c.width, 1});
        dirty.mark(0, c.x, c.x + 1);
        EXPECT_EQ(runsOf(dirty), std::vector<Span>{c.run}) << "width " << c.width << ", x " << c.x;
    }
}

// A pixel drawn but not marked would stay stale in the next buffer: every
// pixel of a line, steep or shallow, through the edges or outside, lies in a
// marked chunk of its row.
TEST(DirtyRowsTest, AMarkedLineCoversEveryPixelItsDrawingSets) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(-200, 600);
    for (int line = 0; line < 2000; ++line) {
        const Point from{coordinate(random), coordinate(random)};
        const Point to{coordinate(random), coordinate(random)};
        SCOPED_TRACE(::testing::Message() << from.x << "," << from.y << " to " << to.x << "," << to.y);
        DirtyRows dirty;
        dirty.reset(Size{400, 300});  // chunks of 16 pixels
        dirty.markLine(from, to);
        std::vector<std::vector<bool>> marked(300, std::vector<bool>(400, false));
        dirty.forEach([&](int y, int left, int right) {
            for (int x = left; x < right; ++x) marked[y][x] = true;
        });
        int missed = 0;
        display::forEachLinePixel(from, to, [&](int x, int y) {
            if (x >= 0 && y >= 0 && x < 400 && y < 300 && !marked[y][x]) ++missed;
        });
        EXPECT_EQ(missed, 0);
    }
}

// Marking stays close to the line: a vertical line marks its own rows of one
// chunk, a horizontal one its own row, a diagonal one a few rows beyond its
// pixels in each chunk.
TEST(DirtyRowsTest, AMarkedLineStaysNearIt) {
    DirtyRows dirty;
    dirty.reset(Size{1024, 100});
    dirty.markLine(Point{40, 90}, Point{40, 10});
    EXPECT_EQ(runsOf(dirty).front(), (Span{10, 32, 48}));
    EXPECT_EQ(runsOf(dirty).size(), 81u);
    dirty.clear();
    dirty.markLine(Point{300, 7}, Point{5, 7});
    EXPECT_EQ(runsOf(dirty), (std::vector<Span>{{7, 0, 304}}));
    dirty.clear();
    dirty.markLine(Point{0, 0}, Point{64, 64});
    EXPECT_EQ(
        dirty.bands(16),
        (std::vector<Rect>{{0, 0, 32, 16}, {0, 16, 48, 16}, {16, 32, 48, 16}, {32, 48, 48, 16}, {48, 64, 32, 1}}));
}

// A diagonal line gives a band of small rectangles along it, never its
// whole bounding box.
TEST(DirtyRowsTest, BandsFollowALineInsteadOfItsBoundingBox) {
    DirtyRows dirty;
    dirty.reset(Size{1024, 100});
    display::forEachLinePixel(Point{0, 0}, Point{64, 64}, [&](int x, int y) { dirty.mark(y, x, x + 1); });
    EXPECT_EQ(dirty.bands(16),
              (std::vector<Rect>{{0, 0, 16, 16}, {16, 16, 16, 16}, {32, 32, 16, 16}, {48, 48, 16, 16}}));
}

TEST(DirtyRowsTest, BandsKeepFarApartChangesApartAndAddingMergesTwoSets) {
    DirtyRows first, second;
    first.reset(Size{1024, 20});
    second.reset(Size{1024, 20});
    first.mark(Rect{2, 1, 3, 2});
    second.mark(Rect{900, 2, 1, 1});
    second.mark(Rect{10, 18, 1, 1});
    first.add(second);
    EXPECT_EQ(first.bands(16), (std::vector<Rect>{{0, 1, 16, 2}, {896, 1, 16, 2}, {0, 18, 16, 1}}));
}
