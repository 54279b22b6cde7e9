#include <gtest/gtest.h>

#include "display/wayland/ClassicFrame.h"

using display::Color;
using display::Image;
using display::Point;
using display::Rect;
using display::Size;
using namespace display::wayland;

namespace {

constexpr Size client{216, 95};

struct PartCase {
    const char* name;
    Point at;  // frame pixels
    FramePart part;
};

class FramePartTest : public ::testing::TestWithParam<PartCase> {};

}  // namespace

// The close box sits at the caption's left; the rest of the caption moves
// the window, as does the border (the dialog cannot be resized).
TEST_P(FramePartTest, APressFindsThePartItLandsOn) { EXPECT_EQ(framePartAt(GetParam().at, client), GetParam().part); }

INSTANTIATE_TEST_SUITE_P(Points, FramePartTest,
                         ::testing::Values(PartCase{"CloseBoxFirstPixel", {4, 4}, FramePart::CloseBox},
                                           PartCase{"CloseBoxLastPixel", {21, 21}, FramePart::CloseBox},
                                           PartCase{"CaptionRightOfTheBox", {22, 4}, FramePart::Caption},
                                           PartCase{"CaptionRightEnd", {219, 21}, FramePart::Caption},
                                           PartCase{"LineBelowTheCaption", {100, 22}, FramePart::Border},
                                           PartCase{"OuterCorner", {0, 0}, FramePart::Border},
                                           PartCase{"RightBorder", {222, 60}, FramePart::Border}),
                         [](const auto& info) { return info.param.name; });

// The frame's extents leave the client area exactly the hole inside it, and
// the title's area lies in the caption right of the close box.
TEST(ClassicFrameTest, PaintsAroundTheClientAreaAndWritesTheTitleInTheCaption) {
    const display::FrameExtents extents = classicFrameExtents();
    Image frame;
    frame.width = client.width + extents.left + extents.right;
    frame.height = client.height + extents.top + extents.bottom;
    constexpr Color untouched = 0x123456;
    frame.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height, untouched);
    Rect titleArea;
    paintClassicFrame(display::rowsOf(frame), client, true,
                      [&](display::PixelRows, Rect area, Color, int) { titleArea = area; });

    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const bool inClient = Rect{extents.left, extents.top, client.width, client.height}.contains(Point{x, y});
            ASSERT_EQ(frame.at(x, y) == untouched, inClient) << x << "," << y;
        }
    }
    EXPECT_EQ(framePartAt(Point{titleArea.x, titleArea.y}, client), FramePart::Caption);
    EXPECT_EQ(framePartAt(Point{titleArea.x + titleArea.width - 1, titleArea.y + titleArea.height - 1}, client),
              FramePart::Caption);
}

// On a scaled output the frame is drawn at the window's scale: every pixel of
// the frame at scale 1 is a square of pixels, and the title is written at that
// scale into the same part of the caption.
TEST(ClassicFrameTest, AtScaleTwoEveryPixelIsASquareOfFour) {
    const display::FrameExtents extents = classicFrameExtents();
    const Size whole{client.width + extents.left + extents.right, client.height + extents.top + extents.bottom};
    const auto paint = [&](int scale, bool active, Rect& titleArea, int& titleScale) {
        Image frame;
        frame.width = whole.width * scale;
        frame.height = whole.height * scale;
        frame.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height, Color{0x123456});
        paintClassicFrame(
            display::rowsOf(frame), client, active,
            [&](display::PixelRows, Rect area, Color, int at) {
                titleArea = area;
                titleScale = at;
            },
            scale);
        return frame;
    };
    for (const bool active : {true, false}) {
        Rect plainTitle, doubledTitle;
        int plainScale = 0, doubledScale = 0;
        const Image plain = paint(1, active, plainTitle, plainScale);
        const Image doubled = paint(2, active, doubledTitle, doubledScale);
        for (int y = 0; y < doubled.height; ++y)
            for (int x = 0; x < doubled.width; ++x)
                ASSERT_EQ(doubled.at(x, y), plain.at(x / 2, y / 2)) << x << "," << y << (active ? " active" : "");
        EXPECT_EQ(doubledTitle,
                  (Rect{plainTitle.x * 2, plainTitle.y * 2, plainTitle.width * 2, plainTitle.height * 2}));
        EXPECT_EQ(plainScale, 1);
        EXPECT_EQ(doubledScale, 2);
    }
}
