// Turns the program's 0x00BBGGRR colours into pixel values of a TrueColor visual.
#pragma once

#include <cstdint>

#include "display/Display.h"

namespace display::x11 {

class PixelFormat {
public:
    // The visual's channel masks, e.g. 0xFF0000 / 0xFF00 / 0xFF for 24-bit RGB.
    PixelFormat(unsigned long redMask, unsigned long greenMask, unsigned long blueMask);

    unsigned long pixel(Color color) const;

private:
    // Where a channel sits in a pixel and how many bits it has.
    struct Channel {
        int shift = 0;
        unsigned long maximum = 0;
        explicit Channel(unsigned long mask);
        unsigned long place(unsigned value8) const;
    };
    Channel red_;
    Channel green_;
    Channel blue_;
};

}  // namespace display::x11
