/*
 * Implements the display interface on Windows by handing each call to a helper. Win32Windows
 * handles the windows, the painter functions and Win32Text do the drawing, and Win32Clipboard and
 * the clocks do their jobs. Win32EventQueue collects the events the windows push into it. A
 * WindowId is the window's HWND value, converted by a cast each way. The one input capture is
 * tracked here, so that destroying the captured window also releases the capture.
 */
#include "display/win32/Win32Display.h"

#include <windows.h>

#include "display/win32/Wide.h"
#include "display/win32/Win32Clipboard.h"
#include "display/win32/Win32Clock.h"
#include "display/win32/Win32EventQueue.h"
#include "display/win32/Win32Painter.h"
#include "display/win32/Win32Text.h"
#include "display/win32/Win32Windows.h"

namespace display {

namespace {

using namespace win32;

// The id is the handle's bits, so no lookup table is needed. A null handle is id 0, which
// captured_ uses to mean none.
HWND hwnd(WindowId window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }
HWND hwnd(std::uintptr_t window) { return reinterpret_cast<HWND>(window); }
WindowId idOf(HWND window) { return static_cast<WindowId>(reinterpret_cast<std::uintptr_t>(window)); }

// The resolution of the screen as the system scales for it: the per-monitor
// aware program draws at this size on its primary monitor.
int screenPixelsPerInch() {
    // The screen DC's horizontal dots per inch. It falls back to 96, the system's base, when the
    // reported value is not positive.
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// The display interface on Windows: each call goes to the part that does that job.
class Win32Display final : public Display {
public:
    // windows_ receives events_ by reference, which works because events_ is declared first and so
    // constructed first. The text renderer takes the screen's resolution once, here.
    Win32Display(const ProgramIdentity& identity, Win32Parents parents)
        : windows_(events_, widen(identity.className), hwnd(parents.host), hwnd(parents.owner)),
          text_(screenPixelsPerInch()) {}

    WindowId createWindow(const WindowSpec& wanted) override { return idOf(windows_.create(wanted)); }
    void destroyWindow(WindowId window) override {
        // The capture is released before the window goes, so captured_ never names a destroyed
        // window.
        if (captured_ == window) releaseInput();
        windows_.destroy(hwnd(window));
    }
    void showWindow(WindowId window) override { windows_.show(hwnd(window)); }
    void hideWindow(WindowId window) override { windows_.hide(hwnd(window)); }
    void moveWindow(WindowId window, Rect bounds) override { windows_.move(hwnd(window), bounds); }
    void maximizeWindow(WindowId window) override { windows_.maximize(hwnd(window)); }
    Rect windowBounds(WindowId window) override { return windows_.bounds(hwnd(window)); }
    void focusWindow(WindowId window) override { windows_.focus(hwnd(window)); }
    Size screenSize() override {
        // The virtual screen is the rectangle spanning every monitor, which may be larger than the
        // primary one.
        return Size{GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    }
    Rect primaryMonitor() override {
        MONITORINFO info{};
        info.cbSize = sizeof info;
        // The primary monitor has its top-left corner at the origin, so this point finds it.
        GetMonitorInfoW(MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
        const RECT& r = info.rcMonitor;
        return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    FrameExtents frameExtents(WindowId window) override { return windows_.frameExtents(hwnd(window)); }
    int pixelsPerInch() override { return screenPixelsPerInch(); }
    void setIcon(const Image& icon) override { windows_.setIcon(icon); }
    // The taskbar lists each window under its own caption: there is no
    // title of the program apart from them.
    void setApplicationTitle(std::string_view) override {}

    void drawLine(WindowId window, Point from, Point to, Color color) override {
        win32::drawLine(hwnd(window), from, to, color);
    }
    void fillRect(WindowId window, Rect area, Color color) override { win32::fillRect(hwnd(window), area, color); }
    void drawText(WindowId window, Point topLeft, std::string_view utf8, const FontSpec& font, Color color) override {
        text_.draw(hwnd(window), topLeft, utf8, font, color);
    }
    Size textExtent(const FontSpec& font, std::string_view utf8) override { return text_.extent(font, utf8); }
    FontMetrics fontMetrics(const FontSpec& font) override { return text_.metrics(font); }
    void drawImage(WindowId window, Point to, const Image& image, Rect source,
                   std::optional<Color> transparent) override {
        win32::drawImage(hwnd(window), to, image, source, transparent);
    }
    // GDI batches calls per thread; this sends them.
    void flush() override { GdiFlush(); }

    std::optional<Point> cursorPos() override {
        POINT at{};
        if (!GetCursorPos(&at)) return std::nullopt;
        return Point{at.x, at.y};
    }
    void setCursorHidden(bool hidden) override { windows_.setCursorHidden(hidden); }
    // A topmost popup with the focus has the keys; the capture keeps the
    // pointer's messages coming to it.
    void grabInput(WindowId window) override {
        // A window that windows_ reports as hosted is left alone: it gets no focus and no capture,
        // and captured_ keeps its value.
        if (windows_.hosted(hwnd(window))) return;
        windows_.focus(hwnd(window));
        SetCapture(hwnd(window));
        captured_ = window;
    }
    void releaseInput() override {
        // With nothing captured, this returns without calling ReleaseCapture.
        if (captured_ == 0) return;
        ReleaseCapture();
        captured_ = 0;
    }

    // A text too long to paste is refused audibly, not silently.
    std::string clipboardText() override {
        std::optional<std::string> text = clipboard_.text();
        if (!text) beep();
        // On refusal the caller gets an empty string after the beep, the same as for an empty
        // clipboard.
        return text ? std::move(*text) : std::string();
    }
    void setClipboardText(std::string_view utf8) override { clipboard_.setText(utf8); }
    void beep() override { MessageBeep(MB_OK); }

    std::uint64_t monotonicMicros() override { return win32::monotonicMicros(); }
    std::int64_t wallClockMillis() override { return win32::wallClockMillis(); }

    // This never blocks. It dispatches the waiting messages only when no event is already queued.
    bool pollEvent(Event& event) override { return events_.next(event); }
    void waitForEvent(std::optional<std::uint64_t> deadlineMicros) override { events_.wait(deadlineMicros); }
    // GDI draws at once.
    std::optional<std::uint64_t> nextFrameMicros() override { return std::nullopt; }

private:
    Win32EventQueue events_;
    Win32Windows windows_;
    Win32Text text_;
    Win32Clipboard clipboard_;
    // The window that grabInput gave the capture to; 0 when none has it.
    WindowId captured_ = 0;
};

}  // namespace

std::unique_ptr<Display> openWin32Display(const ProgramIdentity& identity, Win32Parents parents) {
    return std::make_unique<Win32Display>(identity, parents);
}

}  // namespace display
