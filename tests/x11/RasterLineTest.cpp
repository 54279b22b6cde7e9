// Lines drawn into memory must light exactly the pixels the X server lights
// for the X11 backend's zero-width lines: the headless and Wayland backends
// draw the figure with them, and a figure is erased by drawing it again in
// black, so a pixel of difference would look wrong on one backend and not on
// another.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "X11Fixture.h"
#include "display/Raster.h"

using display::Color;
using display::Point;

namespace {

constexpr Color black = 0x000000, white = 0xFFFFFF;
// Lines start and end up to `margin` pixels beyond the window, so that the
// server's clipping is compared too.
const display::Rect area{0, 0, 160, 120};
constexpr int margin = 60;

struct Line {
    Point from, to;
};

// Random lines of a fixed seed in every direction: anywhere, short ones,
// horizontal, vertical and diagonal ones, and ties (an even run along the
// longer axis against an odd one along the other puts the middle pixel
// exactly halfway between two rows or columns).
std::vector<Line> linesToCompare() {
    std::mt19937 random(23);
    const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto anywhere = [&] {
        return Point{between(-margin, area.width + margin), between(-margin, area.height + margin)};
    };
    const auto sign = [&] { return between(0, 1) == 0 ? -1 : 1; };
    const auto oriented = [&](Point from, int major, int minor) {
        const bool xMajor = between(0, 1) == 0;
        return Line{from,
                    Point{from.x + sign() * (xMajor ? major : minor), from.y + sign() * (xMajor ? minor : major)}};
    };
    std::vector<Line> lines;
    for (int n = 0; n < 300; ++n) {
        lines.push_back({anywhere(), anywhere()});
        const Point from = anywhere();
        lines.push_back({from, {from.x + between(-6, 6), from.y + between(-6, 6)}});
        const int length = between(0, 200);
        lines.push_back(oriented(anywhere(), length, 0));
        lines.push_back(oriented(anywhere(), length, length));
        const int half = between(1, 90), odd = 2 * between(0, half - 1) + 1;
        lines.push_back(oriented(anywhere(), 2 * half, odd));
    }
    return lines;
}

std::string describe(const Line& line) {
    return std::to_string(line.from.x) + "," + std::to_string(line.from.y) + " to " + std::to_string(line.to.x) + "," +
           std::to_string(line.to.y);
}

}  // namespace

class RasterLineTest : public X11Fixture {};

// Each line is drawn alone on a cleared window and read back; one known tie,
// 427,210 to 265,456, moved into the window, comes last.
TEST_F(RasterLineTest, LightsExactlyThePixelsTheServerLights) {
    // A row below the compared area takes a mark after each line: drawn
    // after it, the mark sends the line too, which the backend may otherwise
    // hold back until the monitor's next refresh.
    const display::WindowId window = showBorderless({area.x, area.y, area.width, area.height + 1}, black);
    std::vector<Line> lines = linesToCompare();
    lines.push_back({{427 - 300, 210 - 200}, {265 - 300, 456 - 200}});
    int differing = 0;
    for (const Line& line : lines) {
        display::Image ours;
        display::resetImage(ours, {area.width, area.height}, black);
        display::drawLine(display::rowsOf(ours), line.from, line.to, white);
        screen->fillRect(window, area, black);
        screen->drawLine(window, line.from, line.to, white);
        screen->fillRect(window, {0, area.height, 1, 1}, white);
        syncBackend();
        const std::vector<Color> server = probe.colors(area);
        if (server == ours.pixels) continue;
        int count = 0;
        for (std::size_t i = 0; i < server.size(); ++i) count += server[i] != ours.pixels[i];
        if (++differing <= 10) ADD_FAILURE() << describe(line) << ": " << count << " pixels differ";
    }
    EXPECT_EQ(differing, 0) << "of " << lines.size() << " lines";
}
