/*
 * Paints and hit-tests a fixed-geometry frame. Its border is a black ring, two face rings and a
 * black ring. Across the client width runs an 18-pixel caption bar with a black line under it, and
 * the close box sits at the caption's left. Every rectangle is reckoned in unscaled frame pixels,
 * and Pen multiplies by scale only when filling. The title area is scaled the same way before it
 * goes to the TitlePainter.
 */
#include "display/wayland/ClassicFrame.h"

#include "display/wayland/ShmBuffer.h"

namespace display::wayland {

namespace {

// The classic desktop's colours for frames, in the buffer's format.
constexpr Color black = xrgbOf(0x000000);
constexpr Color face = xrgbOf(0xC0C0C0);
constexpr Color highlight = xrgbOf(0xFFFFFF);
constexpr Color shadow = xrgbOf(0x808080);
constexpr Color activeCaption = xrgbOf(0x800000);  // navy
constexpr Color inactiveCaption = xrgbOf(0xFFFFFF);

constexpr int border = 4;          // an outer line, two of the face, an inner line
// Top extent is 4 + 18 + 1 = 23.
constexpr int captionHeight = 18;  // and a line below it

// The box is square and starts at the caption bar's own corner (4, 4), so it covers the bar's
// first 18 columns.
Rect closeBox() { return Rect{border, border, captionHeight, captionHeight}; }

Rect captionBar(Size client) { return Rect{border, border, client.width, captionHeight}; }

// Fills with frame pixels, each `scale` buffer pixels wide and high.
struct Pen {
    PixelRows rows;
    int scale;
    void fill(Rect r, Color color) const {
        fillRect(rows, Rect{r.x * scale, r.y * scale, r.width * scale, r.height * scale}, color);
    }
};

// The four sides of a one-pixel ring just inside `outer`.
void ring(const Pen& pen, Rect outer, Color color) {
    pen.fill(Rect{outer.x, outer.y, outer.width, 1}, color);
    pen.fill(Rect{outer.x, outer.y + outer.height - 1, outer.width, 1}, color);
    pen.fill(Rect{outer.x, outer.y, 1, outer.height}, color);
    pen.fill(Rect{outer.x + outer.width - 1, outer.y, 1, outer.height}, color);
}

Rect inset(Rect r, int by) { return Rect{r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

// The system menu's box: a bar on the face, raised by a shadow.
void paintCloseBox(const Pen& pen) {
    const Rect box = closeBox();
    pen.fill(box, face);
    // This black column at x 22 parts the box from the title, which starts one pixel further
    // right.
    pen.fill(Rect{box.x + box.width, box.y, 1, box.height}, black);
    const int barWidth = 10, barHeight = 3;
    // Centred in the box: (18 - 10) / 2 = 4 and (18 - 3) / 2 = 7, so the bar starts at (8, 11).
    const Rect bar{box.x + (box.width - barWidth) / 2, box.y + (box.height - barHeight) / 2, barWidth, barHeight};
    // The shadow goes first, one pixel down and right, so only its right and bottom edges show
    // past the bar.
    pen.fill(Rect{bar.x + 1, bar.y + 1, bar.width, bar.height}, shadow);
    pen.fill(bar, highlight);
    ring(pen, bar, black);
}

}  // namespace

FrameExtents classicFrameExtents() {
    // A 100 by 50 client gives a 108 by 77 frame.
    return FrameExtents{.left = border, .right = border, .top = border + captionHeight + 1, .bottom = border};
}

Size classicFrameSize(Size client) {
    const FrameExtents frame = classicFrameExtents();
    return Size{client.width + frame.left + frame.right, client.height + frame.top + frame.bottom};
}

FramePart framePartAt(Point at, Size client) {
    // The close box lies inside the caption bar, so it must be tested first.
    if (closeBox().contains(at)) return FramePart::CloseBox;
    if (captionBar(client).contains(at)) return FramePart::Caption;
    return FramePart::Border;
}

Rect captionTextArea(Size client) {
    const Rect bar = captionBar(client);
    const int left = closeBox().x + closeBox().width + 1;
    // For a 100-pixel client: 4 + 100 - 23 = 77 wide.
    return Rect{left, bar.y, bar.x + bar.width - left, bar.height};
}

void paintClassicFrame(PixelRows rows, Size client, bool active, const TitlePainter& title, int scale) {
    const Pen pen{rows, scale};
    // The size comes from rows divided by scale, so rows should be an exact multiple of the frame.
    const Rect whole{0, 0, rows.width / scale, rows.height / scale};
    ring(pen, whole, black);
    // Rings 1 and 2 are face; ring 3 is the inner black line.
    for (int i = 1; i < border - 1; ++i) ring(pen, inset(whole, i), face);
    ring(pen, inset(whole, border - 1), black);
    const Rect bar = captionBar(client);
    pen.fill(bar, active ? activeCaption : inactiveCaption);
    pen.fill(Rect{bar.x, bar.y + bar.height, bar.width, 1}, black);
    paintCloseBox(pen);
    const Rect text = captionTextArea(client);
    // The title is optional. Its colour goes as a plain value in the program's layout, not through
    // xrgbOf.
    if (title)
        title(rows, Rect{text.x * scale, text.y * scale, text.width * scale, text.height * scale},
              active ? Color{0xFFFFFF} : Color{0x000000}, scale);
}

}  // namespace display::wayland
