// A display that passes every call on to another one: the base of a
// decorator that watches or changes a few calls and leaves the rest alone.
#pragma once

#include <memory>
#include <utility>

#include "display/Display.h"

// Each override hands its arguments on unchanged and returns the inner display's answer unchanged.
// Because inner_ is private, a subclass reaches the wrapped display only by calling these base
// versions.
class ForwardingDisplay : public display::Display {
public:
    // Takes sole ownership of the wrapped display, which is destroyed with this object.
    explicit ForwardingDisplay(std::unique_ptr<display::Display> inner) : inner_(std::move(inner)) {}

    using WindowId = display::WindowId;
    using Point = display::Point;
    using Rect = display::Rect;
    using Color = display::Color;
    using FontSpec = display::FontSpec;

    // Window ids come from the inner display, so the ids passed to the other calls are its own and
    // go through untranslated.
    WindowId createWindow(const display::WindowSpec& spec) override { return inner_->createWindow(spec); }
    void destroyWindow(WindowId window) override { inner_->destroyWindow(window); }
    void showWindow(WindowId window) override { inner_->showWindow(window); }
    void hideWindow(WindowId window) override { inner_->hideWindow(window); }
    void moveWindow(WindowId window, Rect bounds) override { inner_->moveWindow(window, bounds); }
    void maximizeWindow(WindowId window) override { inner_->maximizeWindow(window); }
    Rect windowBounds(WindowId window) override { return inner_->windowBounds(window); }
    void focusWindow(WindowId window) override { inner_->focusWindow(window); }
    display::Size screenSize() override { return inner_->screenSize(); }
    Rect primaryMonitor() override { return inner_->primaryMonitor(); }
    display::FrameExtents frameExtents(WindowId window) override { return inner_->frameExtents(window); }
    int pixelsPerInch() override { return inner_->pixelsPerInch(); }
    void setIcon(const display::Image& icon) override { inner_->setIcon(icon); }
    void setApplicationTitle(std::string_view utf8) override { inner_->setApplicationTitle(utf8); }

    // Drawing calls reach the inner display in the order they are made. Nothing is buffered here,
    // so flush below flushes only what the inner display holds.
    void drawLine(WindowId window, Point from, Point to, Color color) override {
        inner_->drawLine(window, from, to, color);
    }
    void fillRect(WindowId window, Rect area, Color color) override { inner_->fillRect(window, area, color); }
    void drawText(WindowId window, Point topLeft, std::string_view utf8, const FontSpec& font, Color color) override {
        inner_->drawText(window, topLeft, utf8, font, color);
    }
    display::Size textExtent(const FontSpec& font, std::string_view utf8) override {
        return inner_->textExtent(font, utf8);
    }
    display::FontMetrics fontMetrics(const FontSpec& font) override { return inner_->fontMetrics(font); }
    void drawImage(WindowId window, Point to, const display::Image& image, Rect source,
                   std::optional<Color> transparent) override {
        inner_->drawImage(window, to, image, source, transparent);
    }
    void flush() override { inner_->flush(); }

    std::optional<Point> cursorPos() override { return inner_->cursorPos(); }
    void setCursorHidden(bool hidden) override { inner_->setCursorHidden(hidden); }
    // grabInput and releaseInput are forwarded separately. A subclass that intercepts one should
    // handle the other too, or the inner display sees only half of the pair.
    void grabInput(WindowId window) override { inner_->grabInput(window); }
    void releaseInput() override { inner_->releaseInput(); }

    std::string clipboardText() override { return inner_->clipboardText(); }
    void setClipboardText(std::string_view utf8) override { inner_->setClipboardText(utf8); }
    void beep() override { inner_->beep(); }

    // Both clocks are the inner display's, so a wrapper around a display with a virtual clock
    // reads that virtual time.
    std::uint64_t monotonicMicros() override { return inner_->monotonicMicros(); }
    std::int64_t wallClockMillis() override { return inner_->wallClockMillis(); }

    // The inner display fills `event`. A subclass that drops events must loop on the inner display
    // itself, because returning false tells the caller the queue is empty.
    bool pollEvent(display::Event& event) override { return inner_->pollEvent(event); }
    void waitForEvent(std::optional<std::uint64_t> deadlineMicros) override { inner_->waitForEvent(deadlineMicros); }
    std::optional<std::uint64_t> nextFrameMicros() override { return inner_->nextFrameMicros(); }

private:
    // Set once at construction and never replaced.
    std::unique_ptr<display::Display> inner_;
};
