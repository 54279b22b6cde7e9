// Plays the person in front of the program's error boxes on the in-memory
// display: notes each box as it comes up and, a moment of virtual time later,
// reads it and presses Enter on it, so that a scenario with an error goes on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/headless/HeadlessDisplay.h"

class ErrorBoxWatch {
public:
    struct Box {
        display::WindowId window = 0;
        std::string caption;
        std::string text;  // the lines the box drew, joined by line feeds
    };

    // The watch must not outlive `screen`'s use: it stays attached to it.
    explicit ErrorBoxWatch(display::HeadlessDisplay& screen, std::uint64_t answerAfterMicros = 1000);

    // Every box seen so far, the first first.
    const std::vector<Box>& boxes() const { return boxes_; }

private:
    void seen(display::HeadlessDisplay& screen, display::WindowId window);
    void answer(display::HeadlessDisplay& screen, std::size_t index);

    std::uint64_t delay_;
    std::vector<Box> boxes_;
};
