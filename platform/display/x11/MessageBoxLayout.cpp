/*
 * Places a message box's parts from its lines' measured widths, and splits text into those lines.
 */
#include "display/x11/MessageBoxLayout.h"

#include <algorithm>

namespace display::x11 {

namespace {
constexpr int margin = 16;
constexpr int iconSize = 32;
constexpr Size buttonSize{88, 26};
}  // namespace

MessageBoxLayout::MessageBoxLayout(const std::vector<int>& lineWidths, int lineHeight) {
    const int textWidth = lineWidths.empty() ? 0 : *std::max_element(lineWidths.begin(), lineWidths.end());
    const int textHeight = static_cast<int>(lineWidths.size()) * lineHeight;
    // The icon row is as tall as the taller of icon and text, and each is centred in it: three
    // 14-pixel lines are 42 high, so the text starts at 16 and the icon at 21.
    const int top = std::max(iconSize, textHeight);
    // The box is wide enough either for icon and widest line or for the button alone, each with
    // its margins.
    client.width = std::max(margin + iconSize + margin + textWidth + margin, margin + buttonSize.width + margin);
    client.height = margin + top + margin + buttonSize.height + margin;
    icon = Rect{margin, margin + (top - iconSize) / 2, iconSize, iconSize};
    const int textTop = margin + (top - textHeight) / 2;
    for (std::size_t i = 0; i < lineWidths.size(); ++i) {
        lines.push_back(Point{margin + iconSize + margin, textTop + static_cast<int>(i) * lineHeight});
    }
    button = Rect{(client.width - buttonSize.width) / 2, margin + top + margin, buttonSize.width, buttonSize.height};
}

std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    // Text without a line feed gives one line, and a trailing line feed gives an empty last line,
    // so empty text still yields one empty line.
    for (;;) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

}  // namespace display::x11
