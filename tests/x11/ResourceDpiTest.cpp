/*
 * Checks that dpiFromResources takes the DPI from Xft.dpi or a looser *dpi resource, rounding
 * 143.6 to 144, and gives 96 when it is missing, unreadable, zero, negative or there are no
 * resources.
 */
#include <gtest/gtest.h>

#include "display/x11/ResourceDpi.h"

namespace {

TEST(ResourceDpiTest, XftDpiFromTheResourcesOr96) {
    const struct {
        const char* resources;
        int dpi;
    } cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"Xft.antialias:\t1\nXft.dpi:\t120\nXft.hinting:\t1\n", 120},
        {"Xft.dpi: 143.6\n", 144},
        {"*dpi: 110\n", 110},  // a looser binding that still names it
        {"Xft.antialias: 1\n", 96},
        {"Xft.dpi: none\n", 96},
        {"Xft.dpi: 0\n", 96},
        {"Xft.dpi: -192\n", 96},
        {"", 96},
        {nullptr, 96},
    };
    // Streaming a null char pointer is undefined, so a null case prints as (none).
    for (const auto& c : cases)
        EXPECT_EQ(display::x11::dpiFromResources(c.resources), c.dpi) << (c.resources ? c.resources : "(none)");
}

}  // namespace
