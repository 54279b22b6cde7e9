#include <gtest/gtest.h>

#include <vector>

#include "display/Raster.h"
#include "display/wayland/DirtyRows.h"

using display::Point;
using display::Rect;
using display::wayland::DirtyRows;

namespace {
struct Row {
    int y, left, right;
    bool operator==(const Row&) const = default;
};
std::vector<Row> rowsOf(DirtyRows& dirty) {
    std::vector<Row> rows;
    dirty.forEach([&](int y, int left, int right) { rows.push_back(Row{y, left, right}); });
    return rows;
}
}  // namespace

TEST(DirtyRowsTest, KeepsOneSpanPerRowTopFirstAndIgnoresRowsOutside) {
    DirtyRows dirty;
    dirty.reset(10);
    dirty.mark(5, 3, 4);
    dirty.mark(2, 7, 9);
    dirty.mark(5, 8, 10);  // widens row 5's span
    dirty.mark(-1, 0, 5);
    dirty.mark(10, 0, 5);
    dirty.mark(3, 4, 4);  // empty
    EXPECT_EQ(rowsOf(dirty), (std::vector<Row>{{2, 7, 9}, {5, 3, 10}}));
    dirty.clear();
    EXPECT_TRUE(dirty.empty());
    EXPECT_TRUE(rowsOf(dirty).empty());
}

// A diagonal line marks a pixel per row; its damage is a band of small
// rectangles along it, never its whole bounding box.
TEST(DirtyRowsTest, BandsFollowALineInsteadOfItsBoundingBox) {
    DirtyRows dirty;
    dirty.reset(100);
    display::forEachLinePixel(Point{0, 0}, Point{64, 64}, [&](int x, int y) { dirty.mark(y, x, x + 1); });
    const std::vector<Rect> bands = dirty.bands(16);
    EXPECT_EQ(bands, (std::vector<Rect>{{0, 0, 16, 16}, {16, 16, 16, 16}, {32, 32, 16, 16}, {48, 48, 16, 16}}));
}

TEST(DirtyRowsTest, BandsBreakAtRowsLeftClean) {
    DirtyRows dirty;
    dirty.reset(20);
    dirty.mark(Rect{2, 1, 3, 2});
    dirty.mark(Rect{10, 5, 1, 1});
    EXPECT_EQ(dirty.bands(16), (std::vector<Rect>{{2, 1, 3, 2}, {10, 5, 1, 1}}));
}
