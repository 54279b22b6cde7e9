// Plays the person in front of the program's error boxes on the in-memory
// display: notes each box as it comes up and, a while of virtual time later,
// presses Enter on it if it is still up, so that a scenario with an error
// goes on.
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
        std::string text;  // the lines the box drew besides its button, joined by line feeds
    };

    // The watch stays attached to `screen`, which must outlive its use.
    explicit ErrorBoxWatch(display::HeadlessDisplay& screen, std::uint64_t answerAfterMicros = 1000);

    // Every box seen so far, the first first.
    std::vector<Box> boxes() const;

private:
    void seen(display::WindowId window);

    display::HeadlessDisplay& screen_;
    std::uint64_t delay_;
    std::vector<Box> boxes_;  // the windows and their captions; the text is read when asked for
};
