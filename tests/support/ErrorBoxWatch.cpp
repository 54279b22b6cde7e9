/*
 * Attaches to the in-memory display's window-shown notices and reacts only to error boxes. For
 * each one it records the window and caption, then schedules a Return key `delay_` microseconds of
 * virtual time later. The box's text is assembled only when `boxes` is called, from the display's
 * record of drawn text.
 */
#include "support/ErrorBoxWatch.h"

#include <algorithm>

#include "display/Keys.h"

ErrorBoxWatch::ErrorBoxWatch(display::HeadlessDisplay& screen, std::uint64_t answerAfterMicros)
    : screen_(screen), delay_(answerAfterMicros) {
    screen.whenShown([this](display::HeadlessDisplay&, display::WindowId window) { seen(window); });
}

void ErrorBoxWatch::seen(display::WindowId window) {
    if (screen_.spec(window).kind != display::WindowKind::ErrorBox) return;
    boxes_.push_back(Box{window, screen_.spec(window).caption, ""});
    screen_.at(screen_.monotonicMicros() + delay_, [window](display::HeadlessDisplay& s) {
        // The box may already be gone or hidden by then, and then nothing is pressed.
        if (s.exists(window) && s.isShown(window)) s.typeKey(display::vk::Return);
    });
}

// The drawing record outlives the windows, so a box can be read once it is gone.
std::vector<ErrorBoxWatch::Box> ErrorBoxWatch::boxes() const {
    std::vector<Box> found;
    for (Box box : boxes_) {
        std::vector<std::string> lines;
        for (const auto& drawn : screen_.texts()) {
            // The button's label is dropped, and text drawn more than once is kept only once, in
            // the order first drawn.
            if (drawn.window != box.window || drawn.text == "OK") continue;
            if (std::find(lines.begin(), lines.end(), drawn.text) == lines.end()) lines.push_back(drawn.text);
        }
        for (std::size_t i = 0; i < lines.size(); ++i) box.text += (i > 0 ? "\n" : "") + lines[i];
        found.push_back(box);
    }
    return found;
}
