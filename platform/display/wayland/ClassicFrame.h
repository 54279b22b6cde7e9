// The frame the program draws around a dialog where the compositor frames
// no windows itself: a border, a caption bar with the title, and at its left
// the system menu's box, which closes the window. Pure geometry and pixels, so
// that it is drawn and hit the same in a test as on screen.
#pragma once

#include <functional>
#include <string_view>

#include "display/Display.h"
#include "display/Raster.h"

namespace display::wayland {

// How far the frame reaches out from the client area on each side.
FrameExtents classicFrameExtents();
// The frame's whole size around a client area of `client`.
Size classicFrameSize(Size client);

enum class FramePart { Caption, CloseBox, Border };

// The part of the frame at `at`, in the frame's pixels (its top-left corner
// is 0,0) around a client area of `client`.
FramePart framePartAt(Point at, Size client);

// Where the title goes: the caption bar beside the close box.
Rect captionTextArea(Size client);

// Paints the frame around a client area of `client` into `rows`, which are
// the frame's pixels (client plus extents) times `scale` on each side, so that
// on a scaled output it is as sharp as the window it frames. The caption's
// colours tell an active window from an inactive one; `title` writes the
// title in the given colour (the program's, as Display takes them) into the
// given area of `rows`, at the given scale.
using TitlePainter = std::function<void(PixelRows rows, Rect area, Color color, int scale)>;
void paintClassicFrame(PixelRows rows, Size client, bool active, const TitlePainter& title, int scale = 1);

}  // namespace display::wayland
