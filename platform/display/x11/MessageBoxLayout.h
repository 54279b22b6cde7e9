// Where the parts of a message box go: the stop icon at the left, the text
// beside it, the OK button centred below.
#pragma once

#include <string_view>
#include <vector>

#include "display/Display.h"

namespace display::x11 {

struct MessageBoxLayout {
    Size client;
    Rect icon;
    Rect button;
    std::vector<Point> lines;  // the top-left corner of each line of text

    MessageBoxLayout(const std::vector<int>& lineWidths, int lineHeight);
};

// The text's lines, split at line feeds (a carriage return before one is dropped).
std::vector<std::string_view> linesOf(std::string_view text);

}  // namespace display::x11
