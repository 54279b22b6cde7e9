// The backend's draw calls on sway: after lines, their putting out, fills,
// pictures and clears, with the surface's buffers taking turns between
// frames, the compositor shows exactly what the same calls draw in memory.
// A draw call that left its change out of the damage, or out of what the
// other buffers lack, or that the lit lines missed, shows as wrong pixels.
#include <gtest/gtest.h>

#include "Compositor.h"
#include "DrawingSteps.h"
#include "display/Raster.h"
#include "support/Eventually.h"

using namespace std::chrono_literals;
using display::Color;
using display::Image;

namespace {

struct InMemory {
    Image& pixels;

    void line(display::Point from, display::Point to, Color color) {
        display::drawLine(display::rowsOf(pixels), from, to, color);
    }
    void fill(display::Rect area, Color color) { display::fillRect(display::rowsOf(pixels), area, color); }
    void image(display::Point to, const Image& picture, display::Rect source, std::optional<Color> transparent) {
        display::drawImage(display::rowsOf(pixels), to, picture, source, transparent);
    }
    void clear() { fill(drawing::area, drawing::background); }
    void pause() {}
};

Image expected() {
    Image image;
    display::resetImage(image, display::Size{drawing::area.width, drawing::area.height}, drawing::background);
    InMemory canvas{image};
    drawing::drawSteps(canvas);
    return image;
}

// How many pixels of the area differ between the screenshot and the expected picture.
int differences(const Image& shot, const Image& wanted) {
    int count = 0;
    for (int y = 0; y < wanted.height; ++y)
        for (int x = 0; x < wanted.width; ++x)
            count += shot.at(x + drawing::origin.x, y + drawing::origin.y) != wanted.at(x, y);
    return count;
}

}  // namespace

TEST(SwayDrawingTest, ShowsWhatEveryDrawCallDrewAcrossTheBuffers) {
    skipWithoutTools(Compositor::Kind::Sway);
    if (IsSkipped()) return;
    Compositor sway(Compositor::Kind::Sway, 1);
    auto client = sway.start({sway.program(VORLANTA_DRAWING_CLIENT)}, "drawing.log");
    ASSERT_TRUE(Eventually([&] { return client->stderrText().find("drawn") != std::string::npos; }, 20s, 50ms))
        << client->stderrText();
    const Image wanted = expected();
    int wrong = -1;
    EXPECT_TRUE(Eventually([&] { return (wrong = differences(sway.screenshot(), wanted)) == 0; }, 5s, 100ms))
        << wrong << " pixels differ";
}
