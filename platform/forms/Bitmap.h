// Readers for the Windows image files the program carries: the buttons' glyph
// bitmaps and the application icon. Both take untrusted bytes: anything that
// is not a well-formed file of a supported kind is an Exception, and nothing is
// read outside the span.
#pragma once

#include <cstdint>
#include <span>

#include "display/Display.h"

// A .bmp file: uncompressed, 1, 4, 8, 24 or 32 bits per pixel, rows stored
// bottom-up or top-down. Throws Exception("Bitmap image is not valid").
display::Image ReadBitmapFile(std::span<const std::uint8_t> bytes);

// A .ico file: the largest of its images, with every pixel opaque. Throws
// Exception("Icon image is not valid").
display::Image ReadIconFile(std::span<const std::uint8_t> bytes);
