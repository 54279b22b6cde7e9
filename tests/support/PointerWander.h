// The pointer positions that must not end the saver: five pixels from where
// the pointer stood at start, each way and each diagonal, every one measured
// from the start and not from the one before. Shared by the end-to-end tests
// of every backend, so that all are held to the same answers.
#pragma once

#include <vector>

#include "display/Display.h"

inline std::vector<display::Point> fivePixelsAround(display::Point home) {
    return {{home.x + 5, home.y},     {home.x - 5, home.y},     {home.x, home.y + 5},     {home.x, home.y - 5},
            {home.x + 5, home.y + 5}, {home.x - 5, home.y - 5}, {home.x + 5, home.y - 5}, {home.x - 5, home.y + 5}};
}
