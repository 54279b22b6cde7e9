#include "display/x11/PixelFormat.h"

#include <bit>

namespace display::x11 {

PixelFormat::Channel::Channel(unsigned long mask) : shift(mask ? std::countr_zero(mask) : 0), maximum(mask >> shift) {}

// Scales the 8-bit value to the channel's width with rounding, so 0 and 255
// stay the darkest and brightest values whether the channel has 5, 8 or 10 bits.
unsigned long PixelFormat::Channel::place(unsigned value8) const { return ((value8 * maximum + 127) / 255) << shift; }

PixelFormat::PixelFormat(unsigned long redMask, unsigned long greenMask, unsigned long blueMask)
    : red_(redMask), green_(greenMask), blue_(blueMask) {}

unsigned long PixelFormat::pixel(Color color) const {
    return red_.place(color & 0xFF) | green_.place((color >> 8) & 0xFF) | blue_.place((color >> 16) & 0xFF);
}

}  // namespace display::x11
