// The in-memory display keeping each tick's figure of the saver, by the
// colour it is drawn in, so that a test can tell what the saver drew on a
// real screen from the colour it finds there.
#pragma once

#include <map>
#include <vector>

#include "display/headless/HeadlessDisplay.h"

struct FigureLine {
    display::Point from;
    display::Point to;
};
// Each tick draws its figure in a colour of its own: the figures by colour.
using Figures = std::map<display::Color, std::vector<FigureLine>>;

class FigureRecorder : public display::HeadlessDisplay {
public:
    FigureRecorder(display::Size size, Figures& figures) : HeadlessDisplay(size), figures_(figures) {}
    void drawLine(display::WindowId window, display::Point from, display::Point to, display::Color color) override;

private:
    Figures& figures_;
};
