/*
 * Runs a program against a display kept wholly in memory. Scripted actions wait in a multimap
 * keyed by virtual time, and the input methods build events routed as X would (grab first, else
 * the window under the pointer or the focused one) and queue them for pollEvent. Windows live in a
 * map with a separate bottom-first stacking list, each owning an image that the Raster helpers
 * draw into, while text is only recorded. waitForEvent runs due actions and jumps the clock to the
 * next deadline or action, failing the scenario when nothing could ever arrive or time runs out.
 */
#include "display/headless/HeadlessDisplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "display/Raster.h"

namespace display {

HeadlessDisplay::HeadlessDisplay(Size screen) : screen_(screen) {}

// ---- scripting -------------------------------------------------------------

void HeadlessDisplay::at(std::uint64_t micros, std::function<void(HeadlessDisplay&)> action) {
    // Actions due at the same time stay in the order they were added, since a multimap inserts at
    // the end of an equal range.
    script_.emplace(micros, std::move(action));
}

void HeadlessDisplay::deliver(Event event) { events_.push_back(event); }

WindowId HeadlessDisplay::windowAt(Point p) const {
    // Walks the stacking list from its top, so the topmost shown window containing the point wins;
    // hidden windows stay listed but are skipped.
    for (auto it = stacking_.rbegin(); it != stacking_.rend(); ++it) {
        const Window& w = windows_.at(*it);
        if (w.shown && w.bounds.contains(p)) return *it;
    }
    return 0;
}

WindowId HeadlessDisplay::pointerTarget() const { return grab_ != 0 ? grab_ : windowAt(cursor_); }

Event HeadlessDisplay::pointerEvent(Event::Type type) const {
    Event event;
    event.type = type;
    event.window = pointerTarget();
    if (event.window != 0) {
        const Rect& b = windows_.at(event.window).bounds;
        // Positions are window-relative: the cursor at (300, 200) over a window at (100, 50) gives
        // (200, 150).
        event.position = Point{cursor_.x - b.x, cursor_.y - b.y};
    }
    return event;
}

void HeadlessDisplay::movePointer(Point p) {
    cursor_ = p;
    cursorKnown_ = true;
    Event event = pointerEvent(Event::Type::PointerMove);
    // Over no window the cursor still moves, but no event is queued.
    if (event.window != 0) deliver(event);
}

void HeadlessDisplay::pressButton(int button) {
    Event event = pointerEvent(Event::Type::ButtonDown);
    event.button = button;
    if (event.window != 0) deliver(event);
}

void HeadlessDisplay::releaseButton(int button) {
    Event event = pointerEvent(Event::Type::ButtonUp);
    event.button = button;
    if (event.window != 0) deliver(event);
}

void HeadlessDisplay::pressKey(unsigned key, Modifiers modifiers, char32_t text, bool repeat) {
    Event event;
    event.type = Event::Type::KeyDown;
    event.window = grab_ != 0 ? grab_ : focused_;
    event.key = key;
    // The scan code is the low byte of the key.
    event.scanCode = key & 0xFF;
    event.text = text;
    event.modifiers = modifiers;
    event.repeat = repeat;
    if (event.window != 0) deliver(event);
}

void HeadlessDisplay::releaseKey(unsigned key, Modifiers modifiers) {
    Event event;
    event.type = Event::Type::KeyUp;
    event.window = grab_ != 0 ? grab_ : focused_;
    event.key = key;
    event.scanCode = key & 0xFF;
    event.modifiers = modifiers;
    if (event.window != 0) deliver(event);
}

void HeadlessDisplay::typeKey(unsigned key, Modifiers modifiers, char32_t text) {
    pressKey(key, modifiers, text);
    releaseKey(key, modifiers);
}

std::vector<WindowId> HeadlessDisplay::shownWindows() const {
    std::vector<WindowId> shown;
    for (WindowId id : stacking_)
        if (windows_.at(id).shown) shown.push_back(id);
    return shown;
}

// ---- windows ----------------------------------------------------------------

HeadlessDisplay::Window* HeadlessDisplay::find(WindowId window) {
    auto it = windows_.find(window);
    return it == windows_.end() ? nullptr : &it->second;
}

void HeadlessDisplay::resize(Window& window, Rect bounds) {
    window.bounds = bounds;
    // Any resize, even a move to the same size, refills the image with the background and drops
    // what was drawn.
    resetImage(window.pixels, Size{bounds.width, bounds.height}, window.spec.background);
}

WindowId HeadlessDisplay::createWindow(const WindowSpec& spec) {
    WindowId id = nextId_++;
    // Ids start at 1 and only grow, so 0, which the other methods use for "none", never names a
    // window.
    Window& window = windows_[id];
    window.spec = spec;
    resize(window, spec.bounds);
    stacking_.push_back(id);
    return id;
}

void HeadlessDisplay::destroyWindow(WindowId window) {
    windows_.erase(window);
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), window), stacking_.end());
    if (focused_ == window) focused_ = 0;
    if (grab_ == window) grab_ = 0;
}

// A window that comes on screen is cleared to its background and asks to be drawn.
void HeadlessDisplay::showWindow(WindowId id) {
    Window* window = find(id);
    if (window == nullptr) return;
    window->shown = true;
    // Showing again also clears and raises the window, so a program sees a fresh background and a
    // Repaint each time.
    std::fill(window->pixels.pixels.begin(), window->pixels.pixels.end(), window->spec.background);
    stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), id), stacking_.end());
    stacking_.push_back(id);
    Event expose;
    expose.type = Event::Type::Repaint;
    expose.window = id;
    deliver(expose);
    // The watcher runs with the Repaint queued but not yet handled, so the pixels it sees are
    // background only.
    if (shownWatcher_) shownWatcher_(*this, id);
}

void HeadlessDisplay::hideWindow(WindowId id) {
    if (Window* window = find(id)) window->shown = false;
    // A hidden window keeps its place in the stacking list and any grab it holds.
    if (focused_ == id) focused_ = 0;
}

void HeadlessDisplay::moveWindow(WindowId id, Rect bounds) {
    if (Window* window = find(id)) resize(*window, bounds);
}

void HeadlessDisplay::maximizeWindow(WindowId id) {
    Window* window = find(id);
    if (window == nullptr) return;
    resize(*window, Rect{0, 0, screen_.width, screen_.height});
    // Showing again after the resize raises the window and queues a Repaint at its new size.
    if (window->shown) showWindow(id);
}

Rect HeadlessDisplay::windowBounds(WindowId id) {
    Window* window = find(id);
    return window ? window->bounds : Rect{};
}

void HeadlessDisplay::focusWindow(WindowId id) { focused_ = id; }

FrameExtents HeadlessDisplay::frameExtents(WindowId id) {
    Window* window = find(id);
    return window && window->spec.frame == Frame::Dialog ? dialogFrame_ : FrameExtents{};
}

// ---- drawing ----------------------------------------------------------------

void HeadlessDisplay::drawLine(WindowId id, Point from, Point to, Color color) {
    if (Window* window = find(id)) display::drawLine(rowsOf(window->pixels), from, to, color);
}

void HeadlessDisplay::fillRect(WindowId id, Rect area, Color color) {
    if (Window* window = find(id)) display::fillRect(rowsOf(window->pixels), area, color);
}

void HeadlessDisplay::drawText(WindowId window, Point topLeft, std::string_view utf8, const FontSpec&, Color color) {
    // Text is not rasterised; tests check the record instead of pixels.
    texts_.push_back(DrawnText{window, topLeft, std::string(utf8), color});
}

// A fixed cell per character keeps layouts predictable in tests.
Size HeadlessDisplay::textExtent(const FontSpec& font, std::string_view utf8) {
    // Counts bytes, not characters: at pixel size 13 each byte is 8 pixels wide, so "abc" is 24.
    return Size{static_cast<int>(utf8.size()) * (font.pixelSize * 8 / 13), fontMetrics(font).height()};
}

FontMetrics HeadlessDisplay::fontMetrics(const FontSpec& font) {
    // At pixel size 13 the two values are 13 and 3.
    return FontMetrics{font.pixelSize, font.pixelSize * 3 / 13};
}

void HeadlessDisplay::drawImage(WindowId id, Point to, const Image& image, Rect source,
                                std::optional<Color> transparent) {
    if (Window* window = find(id)) display::drawImage(rowsOf(window->pixels), to, image, source, transparent);
}

// ---- events and time ----------------------------------------------------------

bool HeadlessDisplay::pollEvent(Event& event) {
    if (events_.empty()) return false;
    event = events_.front();
    // Events come out in the order they were delivered.
    events_.erase(events_.begin());
    return true;
}

void HeadlessDisplay::runDueActions() {
    // Each action is moved out and erased before it runs, so it may schedule more; one due by now
    // runs in this same loop.
    while (!script_.empty() && script_.begin()->first <= now_) {
        auto action = std::move(script_.begin()->second);
        script_.erase(script_.begin());
        action(*this);
    }
}

void HeadlessDisplay::fail(const std::string& what) {
    std::fprintf(stderr, "headless display: %s\n", what.c_str());
    throw ScenarioFailure{what};
}

void HeadlessDisplay::waitForEvent(std::optional<std::uint64_t> deadline) {
    runDueActions();
    // Queued events end the wait without moving the clock.
    if (!events_.empty()) return;
    std::optional<std::uint64_t> next = deadline;
    // The clock goes to whichever comes first, the caller's deadline or the next scripted action.
    if (!script_.empty() && (!next || script_.begin()->first < *next)) next = script_.begin()->first;
    // With neither, the program would wait forever, so the scenario fails.
    if (!next) fail("the program waits for input that no script will send");
    if (*next > timeLimit_) fail("the scenario ran past its time limit");
    // A deadline already past leaves the clock where it is rather than moving it back.
    now_ = std::max(now_, *next);
    // If the deadline came first and no action is due, this returns with no event, as a timed-out
    // wait.
    runDueActions();
}

}  // namespace display
