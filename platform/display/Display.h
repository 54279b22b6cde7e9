// The one seam between the platform layer and a screen. Everything above
// platform/display talks to windows, pixels, the pointer, the keyboard, the
// clipboard and the clock through this interface, so the same program runs on
// an X server, on a Wayland compositor or on the in-memory headless backend
// used by the tests; a backend for another system plugs in the same way.
//
// A backend only reports and draws: it turns what its server says into
// Events and carries out the calls below. Rules that do not depend on the
// screen (a disabled window's input, double clicks, the dialog keys) live
// above the seam, once. A call a backend cannot honour does nothing, as each
// call says; none throws once the display is open.
//
// Which layer calls what: winapi makes the calls that act on what it keeps
// (the window table: creating and destroying; the active window: focus; the
// cursor count and position; the queue: events, waits and the clock of its
// timers; the message box's beep). The form library calls the display
// directly for everything else: the geometry, showing, hiding and grab of a
// form's own window (the surface winapi gave it), drawing, text measures,
// the clipboard, the resolution, the application's title. app/ sets the icon.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace display {

using WindowId = std::uint32_t;  // 0 is "no window"
using Color = std::uint32_t;     // 0x00BBGGRR: red in the low byte

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

// A rectangle in pixels: the top-left corner and the size.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Rect&) const = default;
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    // The part of this rectangle inside `other`; empty (zero size) when they do not meet.
    Rect intersect(Rect other) const {
        const int left = x > other.x ? x : other.x, top = y > other.y ? y : other.y;
        const int right = x + width < other.x + other.width ? x + width : other.x + other.width;
        const int bottom = y + height < other.y + other.height ? y + height : other.y + other.height;
        return Rect{left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0};
    }
};

// A top-left-first array of colours.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;
    Color at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Who the program is, as the executable tells every backend when it opens it.
struct ProgramIdentity {
    std::string name;       // begins its messages on standard error
    std::string className;  // the windows' class, as desktops group them
    std::string appId;      // the name a Wayland compositor and the desktop entry know it by
};

struct FontSpec {
    std::string name;    // a family name as the layout gives it, e.g. "System"
    int pixelSize = 13;  // the character height in pixels, as a layout's negative Font.Height gives it
    bool bold = false;
};

struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int height() const { return ascent + descent; }
};

enum class Frame {
    Borderless,  // no caption and no border: the client area is the whole window
    Dialog,      // a caption and a border, by which the user can move the window
};

// What a framed window's frame offers the user besides moving the window.
// No layout of the program asks for more: its framed windows are neither
// minimised, maximised nor resized by the user.
struct FrameCommands {
    bool close = false;  // a system menu with Close
    bool operator==(const FrameCommands&) const = default;
};

// What a window is for, decided once by the form library when it creates the
// window; each backend gives every kind its own means (a managed dialog, a
// layer surface, a child of the host's window...).
enum class WindowKind {
    Dialog,    // a top-level window of its own: the settings dialog
    ErrorBox,  // holds the program until dismissed, above `owner`, which it takes the focus from
    Cover,     // the saver's cover: fills the whole screen when maximised, above everything, holding all input
    Hosted,    // the saver drawn inside a host saver's window, which owns the size and the input; a
               // backend with no such window shows it as a cover
};

// How far the frame that the desktop draws around a window's client area
// reaches out on each side.
struct FrameExtents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const FrameExtents&) const = default;
};

struct WindowSpec {
    Rect bounds;  // screen position and client size
    Frame frame = Frame::Borderless;
    bool stayOnTop = false;
    std::string caption;
    Color background = 0;  // what the window shows where nothing was drawn
    FrameCommands commands;
    // The window this one belongs to and stays above, as a box stays above
    // the window that it is about; 0 for none.
    WindowId owner = 0;
    WindowKind kind = WindowKind::Dialog;
};

// The modifier keys held during an input event: a set of bits, Modifiers{}
// when none is held.
enum class Modifiers : unsigned {
    Shift = 1,
    Control = 2,
    Alt = 4,
};
constexpr Modifiers operator|(Modifiers a, Modifiers b) {
    return static_cast<Modifiers>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr Modifiers& operator|=(Modifiers& a, Modifiers b) { return a = a | b; }
// Whether `set` holds every modifier of `wanted`.
constexpr bool has(Modifiers set, Modifiers wanted) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(wanted)) == static_cast<unsigned>(wanted);
}

// What happened on the screen, in the backend-neutral terms the message layer
// turns into window messages. Positions are client pixels of `window`.
struct Event {
    enum class Type {
        PointerMove,
        ButtonDown,  // button: 1 left, 2 middle, 3 right
        ButtonUp,
        KeyDown,  // key: a virtual-key code (Keys.h); repeat for auto-repeat
        KeyUp,
        Repaint,       // part of the window must be drawn again
        CloseRequest,  // the window manager's close command
        FocusGained,   // the window got the keyboard focus
        FocusLost,     // the keyboard focus left the window
        HostGone,      // the host saver destroyed the window it ran us in: the program ends (no window)
    };
    Type type = Type::PointerMove;
    WindowId window = 0;
    Point position;  // pointer position, client pixels
    int button = 0;
    unsigned key = 0;       // virtual-key code
    unsigned scanCode = 0;  // the hardware key, 0..255
    char32_t text = 0;      // the character the key types, 0 if none
    Modifiers modifiers = Modifiers{};
    bool repeat = false;
};

class Display {
public:
    virtual ~Display() = default;

    // Windows. Calls naming a window the backend does not know do nothing.
    virtual WindowId createWindow(const WindowSpec& spec) = 0;
    virtual void destroyWindow(WindowId window) = 0;
    virtual void showWindow(WindowId window) = 0;
    virtual void hideWindow(WindowId window) = 0;
    virtual void moveWindow(WindowId window, Rect bounds) = 0;
    // Makes the window cover the whole screen, every monitor included; a
    // window shown inside a host saver's window fills that window instead.
    // Wayland: nothing, a cover fills its outputs from the start.
    virtual void maximizeWindow(WindowId window) = 0;
    // Screen position and client size as the window has it now.
    virtual Rect windowBounds(WindowId window) = 0;
    // Asks for the keyboard focus; the answer comes back as a FocusGained event.
    // Wayland: nothing before the first input event (the compositor needs one).
    virtual void focusWindow(WindowId window) = 0;
    virtual Size screenSize() = 0;
    // Where new windows belong: the primary monitor, or the whole screen when
    // its monitors cannot be told apart.
    virtual Rect primaryMonitor() = 0;
    // The frame around the window's client area, known also before the window
    // is first shown; none for a borderless window or where nothing frames windows.
    virtual FrameExtents frameExtents(WindowId window) = 0;
    // The resolution the desktop asks programs to draw for (96 by default),
    // by which designed layouts are scaled.
    virtual int pixelsPerInch() = 0;
    // The icon every top-level window carries. Wayland: nothing (the
    // compositor takes it from the desktop entry of the app id).
    virtual void setIcon(const Image& icon) = 0;
    // The application's title: the name under which the desktop lists the
    // program as a whole, apart from the captions of its windows.
    virtual void setApplicationTitle(std::string_view utf8) = 0;

    // Drawing, straight onto the window. A line covers its pixels from `from`
    // up to, but not including, `to`: the pixels the X server lights for a
    // zero-width line, which display::forEachLinePixel walks where a backend
    // draws into memory.
    // Everything is clipped to the client area.
    virtual void drawLine(WindowId window, Point from, Point to, Color color) = 0;
    virtual void fillRect(WindowId window, Rect area, Color color) = 0;
    virtual void drawText(WindowId window, Point topLeft, std::string_view utf8, const FontSpec& font, Color color) = 0;
    virtual Size textExtent(const FontSpec& font, std::string_view utf8) = 0;
    virtual FontMetrics fontMetrics(const FontSpec& font) = 0;
    // Draws `source` of the image at `to`; pixels of the transparent colour are left alone.
    virtual void drawImage(WindowId window, Point to, const Image& image, Rect source,
                           std::optional<Color> transparent) = 0;
    // Sends what was drawn since the last flush; called once per burst of work.
    // Headless: nothing, drawing lands at once.
    virtual void flush() = 0;

    // Pointer and keyboard.
    // None where the backend has not been told of one yet: on Wayland the
    // compositor tells a client where the pointer is only over its windows.
    virtual std::optional<Point> cursorPos() = 0;
    // Hides or shows the pointer over the program's windows.
    virtual void setCursorHidden(bool hidden) = 0;
    // Routes all keyboard and pointer input of the screen to the window, or
    // releases it. Inside a host saver's window the host keeps the input.
    // Wayland: both nothing, the overlay layer of a cover takes the input.
    virtual void grabInput(WindowId window) = 0;
    virtual void releaseInput() = 0;

    // Empty where no program offers text.
    virtual std::string clipboardText() = 0;
    virtual void setClipboardText(std::string_view utf8) = 0;
    // Wayland: nothing where the compositor has no system bell.
    virtual void beep() = 0;

    // Time. The monotonic clock drives the timers; the wall clock seeds the
    // random generator.
    virtual std::uint64_t monotonicMicros() = 0;
    virtual std::int64_t wallClockMillis() = 0;

    // Takes the next event without blocking.
    virtual bool pollEvent(Event& event) = 0;
    // Blocks until an event is waiting or the monotonic clock reaches the
    // deadline; with no deadline, until an event comes.
    virtual void waitForEvent(std::optional<std::uint64_t> deadlineMicros) = 0;
    // While a frame of lines sent is not yet on the screen: the time by which
    // lines drawn now go out at the latest (the screen's word that the frame
    // was shown, an event, may end a wait sooner). Work that only moves the
    // figure may wait till then and do at once what fell due meanwhile: the
    // screen shows the same, for far fewer wake-ups. None where drawing goes
    // out at the next flush.
    virtual std::optional<std::uint64_t> nextFrameMicros() = 0;
};

// The display the program runs on. Set once at start (or per test) and
// closed by setting none; a singleton because the original system's calls
// (ShowCursor, GetCursorPos...) name no display.
Display& screen();
void setScreen(std::unique_ptr<Display> display);
bool hasScreen();

}  // namespace display
