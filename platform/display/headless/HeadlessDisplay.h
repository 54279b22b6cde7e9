// A display in memory, for tests: a framebuffer per window, a virtual clock,
// input scripted at given times, and a record of beeps.
// Waiting moves the clock straight to the next due timer or scripted event, so
// minutes of a program run in milliseconds.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "display/Display.h"

namespace display {

class HeadlessDisplay : public Display {
public:
    // A scenario that cannot go on. Deliberately not a std::exception, so that
    // the program's own error handling cannot swallow it and run on.
    struct ScenarioFailure {
        std::string message;
    };

    struct DrawnText {
        WindowId window;
        Point at;
        std::string text;
        Color color;
    };
    explicit HeadlessDisplay(Size screen = {1024, 768});

    // Scripting. An action runs when the virtual clock reaches its time.
    void at(std::uint64_t micros, std::function<void(HeadlessDisplay&)> action);
    // Input from the user, delivered now, as the X server would deliver it:
    // to the window holding the grab, else the one under the pointer (for the
    // pointer) or the focused one (for keys).
    void movePointer(Point screenPosition);
    // Where the pointer is becomes unknown until it next moves, as on Wayland
    // before the pointer first enters one of the program's windows.
    void forgetPointer() { cursorKnown_ = false; }
    void pressButton(int button);
    void releaseButton(int button);
    void pressKey(unsigned key, Modifiers modifiers = Modifiers{}, char32_t text = 0, bool repeat = false);
    void releaseKey(unsigned key, Modifiers modifiers = Modifiers{});
    void typeKey(unsigned key, Modifiers modifiers = Modifiers{}, char32_t text = 0);
    void deliver(Event event);
    // Waiting past this time fails the scenario instead of running on.
    void setTimeLimit(std::uint64_t micros) { timeLimit_ = micros; }
    void setWallClock(std::int64_t millis) { wallStart_ = millis; }
    // The desktop around the program: a primary monitor other than the whole
    // screen, and the frame a window manager puts around framed windows.
    void setPrimaryMonitor(Rect monitor) { primaryMonitor_ = monitor; }
    void setDialogFrame(FrameExtents frame) { dialogFrame_ = frame; }
    void setPixelsPerInch(int dpi) { dpi_ = dpi; }
    // Called whenever a window comes on screen, as a person sees it appear.
    void whenShown(std::function<void(HeadlessDisplay&, WindowId)> watcher) { shownWatcher_ = std::move(watcher); }

    // What the program did.
    const Image& pixels(WindowId window) const { return windows_.at(window).pixels; }
    bool isShown(WindowId window) const { return windows_.at(window).shown; }
    bool exists(WindowId window) const { return windows_.count(window) != 0; }
    const WindowSpec& spec(WindowId window) const { return windows_.at(window).spec; }
    std::vector<WindowId> shownWindows() const;
    WindowId focused() const { return focused_; }
    WindowId grabbed() const { return grab_; }
    bool cursorHidden() const { return cursorHidden_; }
    int beeps() const { return beeps_; }
    const std::vector<DrawnText>& texts() const { return texts_; }
    const Image& icon() const { return icon_; }
    const std::string& applicationTitle() const { return applicationTitle_; }

    WindowId createWindow(const WindowSpec& spec) override;
    void destroyWindow(WindowId window) override;
    void showWindow(WindowId window) override;
    void hideWindow(WindowId window) override;
    void moveWindow(WindowId window, Rect bounds) override;
    void maximizeWindow(WindowId window) override;
    Rect windowBounds(WindowId window) override;
    void focusWindow(WindowId window) override;
    Size screenSize() override { return screen_; }
    Rect primaryMonitor() override { return primaryMonitor_.value_or(Rect{0, 0, screen_.width, screen_.height}); }
    FrameExtents frameExtents(WindowId window) override;
    int pixelsPerInch() override { return dpi_; }
    void setIcon(const Image& icon) override { icon_ = icon; }
    void setApplicationTitle(std::string_view utf8) override { applicationTitle_ = utf8; }

    void drawLine(WindowId window, Point from, Point to, Color color) override;
    void fillRect(WindowId window, Rect area, Color color) override;
    void drawText(WindowId window, Point topLeft, std::string_view utf8, const FontSpec& font, Color color) override;
    Size textExtent(const FontSpec& font, std::string_view utf8) override;
    FontMetrics fontMetrics(const FontSpec& font) override;
    void drawImage(WindowId window, Point to, const Image& image, Rect source,
                   std::optional<Color> transparent) override;
    // What is drawn is in the framebuffer at once; nothing waits to be sent.
    void flush() override {}

    std::optional<Point> cursorPos() override {
        if (!cursorKnown_) return std::nullopt;
        return cursor_;
    }
    void setCursorHidden(bool hidden) override { cursorHidden_ = hidden; }
    void grabInput(WindowId window) override { grab_ = window; }
    void releaseInput() override { grab_ = 0; }

    std::string clipboardText() override { return clipboard_; }
    void setClipboardText(std::string_view utf8) override { clipboard_ = utf8; }
    void beep() override { ++beeps_; }

    std::uint64_t monotonicMicros() override { return now_; }
    std::int64_t wallClockMillis() override { return wallStart_ + static_cast<std::int64_t>(now_ / 1000); }

    bool pollEvent(Event& event) override;
    void waitForEvent(std::optional<std::uint64_t> deadlineMicros) override;
    // Drawing lands at once.
    std::optional<std::uint64_t> nextFrameMicros() override { return std::nullopt; }

private:
    struct Window {
        WindowSpec spec;
        Rect bounds;
        bool shown = false;
        Image pixels;
    };

    Window* find(WindowId window);
    void resize(Window& window, Rect bounds);
    WindowId windowAt(Point screenPosition) const;
    WindowId pointerTarget() const;
    Event pointerEvent(Event::Type type) const;
    void runDueActions();
    [[noreturn]] static void fail(const std::string& what);

    Size screen_;
    std::optional<Rect> primaryMonitor_;
    FrameExtents dialogFrame_;
    int dpi_ = 96;
    std::map<WindowId, Window> windows_;
    std::vector<WindowId> stacking_;  // bottom first
    WindowId nextId_ = 1;
    std::vector<Event> events_;
    std::multimap<std::uint64_t, std::function<void(HeadlessDisplay&)>> script_;
    std::uint64_t now_ = 0;
    std::uint64_t timeLimit_ = UINT64_MAX;
    std::int64_t wallStart_ = 0;
    Point cursor_;
    bool cursorKnown_ = true;
    WindowId focused_ = 0;
    WindowId grab_ = 0;
    bool cursorHidden_ = false;
    int beeps_ = 0;
    std::function<void(HeadlessDisplay&, WindowId)> shownWatcher_;
    std::vector<DrawnText> texts_;
    std::string clipboard_;
    Image icon_;
    std::string applicationTitle_;
};

}  // namespace display
