// The figure vorlanta.scr /s draws under Wine, pixel for pixel: the screen
// holds the six lines of one tick of the saver and nothing else, and they are
// the lines the same program draws on the in-memory display when started at
// the same time of day (the time of day seeds the figure's corners and steps).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "WineE2EFixture.h"
#include "app/Program.h"
#include "display/Raster.h"
#include "support/FigureRecorder.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

using display::Color;
using display::Point;

namespace {

constexpr Color firstColour = 16'200'000;

std::int64_t wallClockMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Color colourOf(unsigned long pixel) {
    return static_cast<Color>((pixel >> 16 & 0xFF) | (pixel & 0xFF00) | (pixel & 0xFF) << 16);
}

class WindowsFigureE2ETest : public WineE2EFixture {
protected:
    // The figure of colour `colour` that the program draws when started at
    // `millis` on a screen of `size`; empty if it draws none of that colour.
    std::vector<FigureLine> figureAt(std::int64_t millis, display::Size size, Color colour) {
        Figures figures;
        auto recorder = std::make_unique<FigureRecorder>(size, figures);
        recorder->setWallClock(millis);
        // A tick a millisecond at the speed of a missing settings file: a
        // key ends the run a few ticks after the one of that colour.
        const std::uint64_t ticks = (colour - firstColour) / 3;
        recorder->setTimeLimit(ticks * 1000 + 60'000'000);
        recorder->at(ticks * 1000 + 10'000, [](display::HeadlessDisplay& s) { s.pressKey('A'); });
        const char* const args[] = {"vorlanta", "/S"};
        RunProgram(2, args,
                   {[&] { return "figure model " + model_.path().string(); },
                    [&] { display::setScreen(std::move(recorder)); }});
        display::setScreen(nullptr);
        return figures[colour];
    }

    // Of the program's starts from `first` to `last` (milliseconds of the
    // wall clock), the figure of `colour` most of whose pixels `screen` shows.
    std::vector<FigureLine> likeliestFigure(std::int64_t first, std::int64_t last, display::Size size, Color colour,
                                            const std::vector<unsigned long>& screen) {
        std::vector<FigureLine> likeliest;
        int mostShown = 0;
        for (std::int64_t millis = first; millis <= last; ++millis) {
            std::vector<FigureLine> figure = figureAt(millis, size, colour);
            int shown = 0;
            for (const FigureLine& line : figure) {
                display::forEachLinePixel(line.from, line.to, [&](int x, int y) {
                    if (x >= 0 && y >= 0 && x < size.width && y < size.height)
                        shown += screen[static_cast<std::size_t>(y * size.width + x)] != 0;
                });
            }
            if (shown > mostShown) {
                mostShown = shown;
                likeliest = std::move(figure);
            }
        }
        return likeliest;
    }

    // The pixels GDI lights for the figure's lines on a screen of `size`, as
    // indices row after row.
    std::vector<int> drawnByGdi(const std::vector<FigureLine>& figure, display::Size size) {
        std::vector<std::string> arguments{std::to_string(size.width), std::to_string(size.height)};
        for (const FigureLine& line : figure) {
            for (int n : {line.from.x, line.from.y, line.to.x, line.to.y}) arguments.push_back(std::to_string(n));
        }
        Process& gdi = startWindowsProgram("tests/gdi_lines.exe", arguments);
        EXPECT_EQ(gdi.waitFor(patience), 0) << gdi.stderrText();
        std::istringstream output(gdi.stderrText());
        std::vector<int> lit;
        for (int index = 0; output >> index;) lit.push_back(index);
        return lit;
    }

    TempFolder model_{"figure-model"};
    ScopedEnv windows_{"WINDIR", model_.path().string()};
    ScopedEnv runtime_{"XDG_RUNTIME_DIR", model_.path().string()};
};

TEST_F(WindowsFigureE2ETest, TheScreenShowsExactlyTheFigureOfOneTickAsGdiDrawsIt) {
    // The slowest speed: a tick every 811 ms, so that a look at the screen
    // falls between two.
    std::filesystem::create_directories(settingsFolder());
    std::ofstream(settingsFolder() / "Vorlanta.INI") << "[Config]\nSpeed=1\n";
    const std::int64_t before = wallClockMillis();
    start({"/s"});
    // The figure is seeded before the cover shows.
    ASSERT_TRUE(eventually([&] { return cover().has_value(); })) << "no window covers the screen";
    const std::int64_t after = wallClockMillis();
    ASSERT_NO_FATAL_FAILURE(awaitSaver());
    const display::Size size = screenSize();
    const std::vector<unsigned long> screen = probe.pixels({0, 0, size.width, size.height});

    std::vector<int> lit;
    Color colour = 0;
    for (int i = 0; i < static_cast<int>(screen.size()); ++i) {
        const unsigned long pixel = screen[static_cast<std::size_t>(i)];
        if (pixel == 0) continue;
        if (lit.empty()) colour = colourOf(pixel);
        ASSERT_EQ(colourOf(pixel), colour) << "more than one colour lit";
        lit.push_back(i);
    }
    const std::vector<FigureLine> figure = likeliestFigure(before, after, size, colour, screen);
    ASSERT_EQ(figure.size(), 6u) << "no start between " << before << " and " << after << " draws this colour";
    EXPECT_EQ(lit, drawnByGdi(figure, size)) << "not the figure of that tick";
}

}  // namespace
