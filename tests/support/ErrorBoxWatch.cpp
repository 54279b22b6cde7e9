#include "support/ErrorBoxWatch.h"

#include <algorithm>

#include "display/Keys.h"

ErrorBoxWatch::ErrorBoxWatch(display::HeadlessDisplay& screen, std::uint64_t answerAfterMicros)
    : delay_(answerAfterMicros) {
    screen.whenShown([this](display::HeadlessDisplay& s, display::WindowId window) { seen(s, window); });
}

void ErrorBoxWatch::seen(display::HeadlessDisplay& screen, display::WindowId window) {
    if (!screen.spec(window).modal) return;
    boxes_.push_back(Box{window, screen.spec(window).caption, ""});
    const std::size_t index = boxes_.size() - 1;
    screen.at(screen.monotonicMicros() + delay_, [this, index](display::HeadlessDisplay& s) { answer(s, index); });
}

// The text is what the box drew besides its button's caption, each line once.
void ErrorBoxWatch::answer(display::HeadlessDisplay& screen, std::size_t index) {
    Box& box = boxes_[index];
    std::vector<std::string> lines;
    for (const auto& drawn : screen.texts()) {
        if (drawn.window != box.window || drawn.text == "OK") continue;
        if (std::find(lines.begin(), lines.end(), drawn.text) == lines.end()) lines.push_back(drawn.text);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) box.text += (i > 0 ? "\n" : "") + lines[i];
    if (screen.exists(box.window) && screen.isShown(box.window)) screen.typeKey(display::vk::Return);
}
