#include "support/FigureRecorder.h"

// Black lines erase the figure of the tick before.
void FigureRecorder::drawLine(display::WindowId window, display::Point from, display::Point to, display::Color color) {
    HeadlessDisplay::drawLine(window, from, to, color);
    if (color != 0) figures_[color].push_back(FigureLine{from, to});
}
