// The Win32 backend on a real Win32 implementation: windows made, pixels
// drawn and read back, text measured, the clipboard, input and the wait.
// Cross-built with MinGW-w64 and run under Wine on an X server.
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "display/Wakeup.h"
#include "display/win32/Win32Display.h"
#include "display/win32/Win32Text.h"
#include "display/win32/Win32Tunables.h"

namespace {

using namespace display;

// The program the backend is opened for: its windows take this class.
const ProgramIdentity CheckedProgram{"vorlanta", "Vorlanta", "vorlanta"};
// The colours are compared with what GetPixel returns, a COLORREF with red in the low byte. That
// is why Red is 0x0000FF.
constexpr Color Black = 0x000000;
constexpr Color White = 0xFFFFFF;
constexpr Color Red = 0x0000FF;
// Ten seconds, in microseconds, that waitFor and pollUntil allow for a condition before they give
// up.
constexpr std::uint64_t PatienceMicros = 10'000'000;

// Counted by check. main compares the count before and after each check function to print its
// verdict, and exits with 1 if the count is not zero.
int failures = 0;

void check(bool condition, const std::string& what) {
    if (condition) return;
    ++failures;
    std::printf("FAILED: %s\n", what.c_str());
}

std::string text(Point p) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "(%d,%d)", p.x, p.y);
    return buffer;
}

// A WindowId of this backend holds the window handle's value, so it is cast back through
// uintptr_t.
HWND hwnd(WindowId window) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window)); }

// Takes events until one satisfies `wanted`, or the patience runs out.
bool waitFor(Display& display, const std::function<bool(const Event&)>& wanted) {
    // Drains every queued event before it sleeps, so an event already waiting is found without
    // blocking. Events that do not match are thrown away, and a later wait will not see them.
    const std::uint64_t deadline = display.monotonicMicros() + PatienceMicros;
    while (display.monotonicMicros() < deadline) {
        Event event;
        while (display.pollEvent(event))
            if (wanted(event)) return true;
        display.waitForEvent(deadline);
    }
    return false;
}

// Takes events until `done` holds, or the patience runs out.
bool waitUntil(Display& display, const std::function<bool()>& done) {
    // done is tested first, so a condition that already holds needs no event. After that it is
    // tested again on each event that comes.
    return done() || waitFor(display, [&](const Event&) { return done(); });
}

bool isType(const Event& event, Event::Type type, WindowId window) {
    return event.type == type && event.window == window;
}

// Reads the on-screen pixel through the window's device context. The COLORREF is taken as a Color
// unchanged.
Color pixelAt(WindowId window, int x, int y) {
    HDC dc = GetDC(hwnd(window));
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(hwnd(window), dc);
    return static_cast<Color>(color);
}

// A black cover over the whole screen, shown and drawn once.
WindowId shownCover(Display& display) {
    WindowSpec spec;
    spec.kind = WindowKind::Cover;
    spec.stayOnTop = true;
    spec.background = Black;
    // A Cover whose bounds are left unset gets them from maximizeWindow. The wait for the first
    // Repaint lets the window be shown and painted before the checks draw into it and read it
    // back.
    const WindowId cover = display.createWindow(spec);
    display.maximizeWindow(cover);
    display.showWindow(cover);
    check(waitFor(display, [&](const Event& e) { return isType(e, Event::Type::Repaint, cover); }),
          "the cover is asked to draw itself");
    return cover;
}

void coverSpansTheVirtualScreen(Display& display) {
    const WindowId cover = shownCover(display);
    const Rect bounds = display.windowBounds(cover);
    // The virtual screen may begin at negative coordinates when a monitor lies left of or above
    // the primary one, so the origin comes from the system metrics too.
    check(bounds == Rect{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                         GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN)},
          "the cover spans the virtual screen");
    const LONG_PTR style = GetWindowLongPtrW(hwnd(cover), GWL_STYLE);
    const LONG_PTR extended = GetWindowLongPtrW(hwnd(cover), GWL_EXSTYLE);
    check((style & WS_POPUP) && !(style & WS_CAPTION), "the cover is a popup without a caption");
    check(extended & WS_EX_TOPMOST, "the cover is topmost");
    check(display.frameExtents(cover) == FrameExtents{}, "the cover has no frame");
    wchar_t className[64] = {};
    GetClassNameW(hwnd(cover), className, 64);
    check(std::wstring(className) == L"Vorlanta", "the window's class is the program's");
    display.destroyWindow(cover);
}

void linesLeaveOutTheirEndPoint(Display& display) {
    const WindowId cover = shownCover(display);
    struct Case {
        Point from, to;
        std::vector<Point> lit, dark;
    };
    // The lines are drawn as GDI's LineTo draws them: the first point is lit and the last is left
    // out. For example, (10,10) to (20,10) lights x from 10 to 19 and leaves 20 dark, and a line
    // of zero length lights nothing. All cases share one cover that is never cleared, so their
    // pixels are chosen not to overlap.
    const Case cases[] = {
        {{10, 10}, {20, 10}, {{10, 10}, {19, 10}}, {{9, 10}, {20, 10}}},
        {{40, 30}, {40, 20}, {{40, 30}, {40, 21}}, {{40, 31}, {40, 20}}},
        {{60, 60}, {70, 70}, {{60, 60}, {69, 69}}, {{70, 70}}},
        {{90, 90}, {90, 90}, {}, {{90, 90}}},
    };
    for (const Case& c : cases) {
        display.drawLine(cover, c.from, c.to, White);
        display.flush();
        const std::string line = "line " + text(c.from) + "-" + text(c.to);
        for (Point p : c.lit) check(pixelAt(cover, p.x, p.y) == White, line + " covers " + text(p));
        for (Point p : c.dark) check(pixelAt(cover, p.x, p.y) == Black, line + " leaves out " + text(p));
    }
    display.destroyWindow(cover);
}

void fillsAndImagesCoverTheirArea(Display& display) {
    const WindowId cover = shownCover(display);
    // Rect{100,100,5,4} covers x from 100 to 104 and y from 100 to 103. That makes (104,103) the
    // last lit pixel, while (105,103) and (104,104) lie just outside.
    display.fillRect(cover, Rect{100, 100, 5, 4}, Red);
    display.flush();
    check(pixelAt(cover, 100, 100) == Red && pixelAt(cover, 104, 103) == Red, "a fill covers its area");
    check(pixelAt(cover, 105, 103) == Black && pixelAt(cover, 104, 104) == Black, "a fill stops at its edges");

    // A 2x2 picture: red, white / the transparent colour, white.
    const Image picture{2, 2, {Red, White, 0x00FF00, White}};
    // The green at picture pixel (0,1) is the transparent colour, so window pixel (200,201) keeps
    // the cover's black.
    display.drawImage(cover, Point{200, 200}, picture, Rect{0, 0, 2, 2}, Color{0x00FF00});
    display.flush();
    check(pixelAt(cover, 200, 200) == Red && pixelAt(cover, 201, 200) == White, "a picture's pixels keep their colour");
    check(pixelAt(cover, 200, 201) == Black, "the transparent colour leaves the window alone");
    // The source is column 1 only, white over white, placed at x 300, so x 301 must stay black.
    display.drawImage(cover, Point{300, 300}, picture, Rect{1, 0, 1, 2}, std::nullopt);
    display.flush();
    check(pixelAt(cover, 300, 300) == White && pixelAt(cover, 301, 300) == Black, "only the source part is drawn");
    display.destroyWindow(cover);
}

void textHasItsFontsMetrics(Display& display) {
    const WindowId cover = shownCover(display);
    for (const FontSpec& font : {FontSpec{"System", 16, true}, FontSpec{"MS Sans Serif", 13, false}}) {
        const FontMetrics metrics = display.fontMetrics(font);
        const Size one = display.textExtent(font, "M");
        const Size two = display.textExtent(font, "MM");
        // For each font: the cell is at least the requested pixel size, a line is as high as the
        // font, the width of "MM" is twice that of "M", and empty text has no width.
        check(metrics.height() >= font.pixelSize, font.name + ": the cell holds the character height");
        check(one.height == metrics.height(), font.name + ": a line of text is as high as the font");
        check(one.width > 0 && two.width == 2 * one.width, font.name + ": widths add up");
        check(display.textExtent(font, "").width == 0, font.name + ": no text has no width");

        display.fillRect(cover, Rect{0, 0, 200, 100}, Black);
        display.drawText(cover, Point{50, 40}, "M", font, White);
        display.flush();
        int inside = 0, outside = 0;
        // Scans a margin of 10 pixels around the extent of the "M" drawn at (50,40). A non-black
        // pixel inside the extent counts toward inside, and one in the margin toward outside.
        for (int y = 30; y < 40 + metrics.height() + 10; ++y)
            for (int x = 40; x < 50 + one.width + 10; ++x) {
                const bool within = x >= 50 && x < 50 + one.width && y >= 40 && y < 40 + metrics.height();
                if (pixelAt(cover, x, y) != Black) ++(within ? inside : outside);
            }
        check(inside > 0, font.name + ": the text is drawn");
        check(outside == 0, font.name + ": the text stays inside its extent");
    }
    display.destroyWindow(cover);
}

// What a font spec is drawn in: the face's name, whether it is TrueType, its weight.
struct FaceSeen {
    std::wstring face;
    bool trueType = false;
    int weight = 0;
};

// Selects the font Win32Text makes for the spec into a screen device context and reads back the
// face name and metrics. The old object is selected again before the context is released.
FaceSeen faceOf(win32::Win32Text& text, const FontSpec& spec) {
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, text.font(spec));
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return FaceSeen{face, (metrics.tmPitchAndFamily & TMPF_TRUETYPE) != 0, static_cast<int>(metrics.tmWeight)};
}

void fontsFollowTheResolution(Display&) {
    const FontSpec system{"System", 16, true};
    // At each resolution above 96 dpi, the System spec is expected to come out in Tahoma, a
    // TrueType face, and still bold. At 96 dpi only its weight is checked, against the plain
    // font's.
    for (const int dpi : {120, 144, 192}) {
        win32::Win32Text scaled(dpi);
        const FaceSeen seen = faceOf(scaled, system);
        check(seen.face == L"Tahoma" && seen.trueType, std::to_string(dpi) + " dpi: text is in the TrueType face");
        check(seen.weight >= FW_BOLD, std::to_string(dpi) + " dpi: the system font stays bold");
    }
    win32::Win32Text designed(96);
    check(faceOf(designed, system).weight >= FW_BOLD, "96 dpi: the system font is bold");
    check(faceOf(designed, FontSpec{"MS Sans Serif", 13, false}).weight < FW_BOLD, "96 dpi: a plain font is not");
}

void dialogHasCaptionAndOnlyClose(Display& display) {
    WindowSpec spec;
    spec.bounds = Rect{120, 100, 300, 200};
    spec.frame = Frame::Dialog;
    spec.caption = "Vorlanta Settings";
    spec.commands.close = true;
    spec.background = 0xC0C0C0;
    const WindowId dialog = display.createWindow(spec);
    // The frame is read before showWindow. With a caption, its top is taller than its bottom.
    const FrameExtents frame = display.frameExtents(dialog);
    display.showWindow(dialog);
    check(waitFor(display, [&](const Event& e) { return isType(e, Event::Type::Repaint, dialog); }),
          "the dialog is asked to draw itself");
    const LONG_PTR style = GetWindowLongPtrW(hwnd(dialog), GWL_STYLE);
    check((style & WS_CAPTION) == WS_CAPTION && (style & WS_SYSMENU), "the dialog has a caption and Close");
    check(!(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME)), "the dialog has nothing else");
    check(frame.top > frame.bottom && frame.left > 0, "the frame is known before the dialog is shown");
    check(display.windowBounds(dialog) == spec.bounds, "the client area is where it was asked for");
    wchar_t caption[64] = {};
    GetWindowTextW(hwnd(dialog), caption, 64);
    check(std::wstring(caption) == L"Vorlanta Settings", "the caption is the dialog's");
    check(pixelAt(dialog, 5, 5) == spec.background, "the dialog shows its background");

    // WM_CLOSE is posted rather than acted on. The backend must turn it into a CloseRequest and
    // leave the window in place; IsWindow shows that it stayed.
    PostMessageW(hwnd(dialog), WM_CLOSE, 0, 0);
    check(waitFor(display, [&](const Event& e) { return isType(e, Event::Type::CloseRequest, dialog); }),
          "Close is reported, not carried out");
    check(IsWindow(hwnd(dialog)), "the program decides whether to close");
    display.destroyWindow(dialog);
}

void keysAndPointerBecomeEvents(Display& display) {
    const WindowId cover = shownCover(display);
    // lParam holds a repeat count of 1 in its low word and the scan code at bit 16. Without Shift,
    // the 'A' key types 'a'.
    const UINT scan = MapVirtualKeyW('A', MAPVK_VK_TO_VSC);
    PostMessageW(hwnd(cover), WM_KEYDOWN, 'A', static_cast<LPARAM>(1 | scan << 16));
    Event key;
    // The lambda copies each event into key before testing it, so key holds the event that ended
    // the wait.
    check(waitFor(display, [&](const Event& e) { return key = e, e.type == Event::Type::KeyDown; }), "a key comes");
    check(key.key == 'A' && key.scanCode == scan && key.text == U'a' && !key.repeat, "the key, its scan code and text");
    // Bit 30 set means the key was already down, which the backend reports as a repeat.
    PostMessageW(hwnd(cover), WM_KEYDOWN, VK_F10, 1 << 30 | 1);
    check(waitFor(display, [&](const Event& e) { return key = e, e.type == Event::Type::KeyDown; }), "F10 comes");
    check(key.key == VK_F10 && key.text == 0 && key.repeat, "a held F10 repeats and types nothing");

    // Captured, the pointer may be left of and above the window.
    PostMessageW(hwnd(cover), WM_MOUSEMOVE, 0, MAKELPARAM(-3, -7));
    Event move;
    check(waitFor(display, [&](const Event& e) { return move = e, e.type == Event::Type::PointerMove; }),
          "a pointer move comes");
    check(move.position == Point{-3, -7} && move.window == cover, "the position is signed and in the window");
    PostMessageW(hwnd(cover), WM_RBUTTONDOWN, 0, MAKELPARAM(4, 5));
    check(waitFor(display, [&](const Event& e) { return e.type == Event::Type::ButtonDown && e.button == 3; }),
          "the right button is button 3");

    // The grab must take both capture and focus. Destroying the window must then release the
    // capture with no explicit ungrab.
    display.grabInput(cover);
    check(GetCapture() == hwnd(cover) && GetFocus() == hwnd(cover), "a grab takes the pointer and the keys");
    display.destroyWindow(cover);
    check(GetCapture() == nullptr, "a window that goes lets the pointer go");
}

void clipboardRoundTrips(Display& display) {
    // Both a text with non-ASCII UTF-8 bytes and the empty text must come back byte for byte.
    for (const std::string text : {"Speed 7", "f\xC3\xBCnf \xE2\x9C\x93 \xF0\x9F\x98\x80", ""}) {
        display.setClipboardText(text);
        check(display.clipboardText() == text, "the clipboard gives back \"" + text + "\"");
    }
    // Past the limit a text is refused whole, not cut.
    const std::string tooLong(win32::ClipboardLimit + 1, '7');
    display.setClipboardText(tooLong);
    check(display.clipboardText().empty(), "a text too long to take is refused");
    const std::string longest(win32::ClipboardLimit, '7');
    display.setClipboardText(longest);
    check(display.clipboardText() == longest, "a text at the limit is taken");
}

void waitsEndWhenWokenOrDue(Display& display) {
    Event event;
    // The queue is emptied first, so that an event left over from earlier checks cannot end the
    // timed wait.
    while (display.pollEvent(event)) {}
    const std::uint64_t deadline = display.monotonicMicros() + 30'000;
    display.waitForEvent(deadline);
    // Ended early only by an event, never by a message that made none.
    check(display.pollEvent(event) || display.monotonicMicros() >= deadline, "a wait lasts until its deadline");

    // Wakeups are prepared before the thread starts. A wake from another thread must end a wait
    // that has no deadline, and it stays in force for the second wait until clearWakeups. The last
    // wait, 1 ms long, needs only its deadline to end.
    prepareWakeups();
    std::thread waker([] { wakeWaits(); });
    display.waitForEvent(std::nullopt);  // hangs, and the test times out, if the wake-up is missed
    waker.join();
    display.waitForEvent(std::nullopt);  // the wake-up lasts until cleared
    clearWakeups();
    display.waitForEvent(display.monotonicMicros() + 1'000);
}

HWND plainWindow(const wchar_t* title, DWORD style, int width, int height) {
    // Uses the predefined STATIC class, so no class has to be registered. SW_SHOWNA shows the
    // window without activating it.
    HWND window = CreateWindowExW(0, L"STATIC", title, style, 50, 50, width, height, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    ShowWindow(window, SW_SHOWNA);
    return window;
}

// A cover shown inside the window a host gave, as the saver shows it there.
WindowId shownHostedCover(Display& hosted) {
    WindowSpec spec;
    // A Hosted cover is expected to become a child of the host handle given when the display was
    // opened.
    spec.kind = WindowKind::Hosted;
    spec.stayOnTop = true;
    const WindowId cover = hosted.createWindow(spec);
    hosted.maximizeWindow(cover);
    hosted.showWindow(cover);
    return cover;
}

void coverInsideAHostFollowsItAndEndsWithIt(Display&) {
    HWND host = plainWindow(L"host", WS_OVERLAPPEDWINDOW, 320, 240);
    auto hosted = openWin32Display(CheckedProgram, Win32Parents{.host = reinterpret_cast<std::uintptr_t>(host)});
    const WindowId cover = shownHostedCover(*hosted);
    check(GetParent(hwnd(cover)) == host && (GetWindowLongPtrW(hwnd(cover), GWL_STYLE) & WS_CHILD),
          "the cover is a child of the host's window");
    RECT client{};
    GetClientRect(host, &client);
    check(hosted->windowBounds(cover).width == client.right, "the cover fills the host's window");

    // Resizing the host gives the cover no direct call, so waitUntil keeps dispatching until the
    // cover's width matches the host's new client width.
    SetWindowPos(host, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(host, &client);
    check(waitUntil(*hosted, [&] { return hosted->windowBounds(cover).width == client.right; }),
          "the cover follows the host's size");
    DestroyWindow(host);
    // The host's destruction is reported as HostGone with window 0, not as an event of the cover.
    check(waitFor(*hosted, [](const Event& e) { return e.type == Event::Type::HostGone && e.window == 0; }),
          "the host's going ends the program");
}

// The other process of the check below: a cover inside the window given on
// its command line, ending with 0 once told that window has gone.
int coverInside(std::uintptr_t host) {
    auto hosted = openWin32Display(CheckedProgram, Win32Parents{.host = host});
    shownHostedCover(*hosted);
    // Exits with 0 when HostGone comes and with 2 if the patience runs out.
    // coverInsideAnotherProcessesWindow reads that exit code.
    return waitFor(*hosted, [](const Event& e) { return e.type == Event::Type::HostGone; }) ? 0 : 2;
}

// What another process changes sends no message to this one: looked at
// every few milliseconds, while this thread's messages are still dispatched.
bool pollUntil(Display& display, const std::function<bool()>& done) {
    // Unlike waitFor, this tests done about every 20 ms whether or not an event came, since a
    // change in another process may send no event at all.
    const std::uint64_t deadline = display.monotonicMicros() + PatienceMicros;
    while (display.monotonicMicros() < deadline) {
        Event event;
        while (display.pollEvent(event)) {}
        if (done()) return true;
        display.waitForEvent(display.monotonicMicros() + 20'000);
    }
    return false;
}

// A preview pane's way: the host's window belongs to another process.
void coverInsideAnotherProcessesWindow(Display& display) {
    HWND host = plainWindow(L"host", WS_OVERLAPPEDWINDOW, 320, 240);
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    // Starts this same executable with --inside and the host handle in decimal, and main routes
    // that to coverInside.
    std::wstring command =
        L"\"" + std::wstring(self) + L"\" --inside " + std::to_wstring(reinterpret_cast<std::uintptr_t>(host));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        check(false, "the other process starts");
        DestroyWindow(host);
        return;
    }
    HWND cover = nullptr;
    // The child is found by the class name "Vorlanta", which the backend gives its windows. The
    // handle is kept for the size check below, and the assignment's result makes the lambda true
    // once the child is found.
    check(pollUntil(display, [&] { return (cover = FindWindowExW(host, nullptr, L"Vorlanta", nullptr)); }),
          "the other process's cover is a child of the host's window");
    SetWindowPos(host, nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client{};
    GetClientRect(host, &client);
    check(pollUntil(display,
                    [&] {
                        RECT own{};
                        GetClientRect(cover, &own);
                        return own.right == client.right && own.bottom == client.bottom;
                    }),
          "the other process's cover follows the host's size");
    DestroyWindow(host);
    // The code starts at 1, so if GetExitCodeProcess fails the check fails too. A child that has
    // not ended is terminated, so that it does not outlive the check.
    DWORD code = 1;
    const bool ended = pollUntil(display, [&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; });
    check(ended && GetExitCodeProcess(process.hProcess, &code) && code == 0,
          "the other process ends with 0 when the host's window goes");
    if (!ended) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

void dialogsBelongToTheGivenOwner(Display&) {
    HWND owner = plainWindow(L"owner", WS_OVERLAPPEDWINDOW, 200, 100);
    auto owned = openWin32Display(CheckedProgram, Win32Parents{.owner = reinterpret_cast<std::uintptr_t>(owner)});
    WindowSpec spec;
    spec.bounds = Rect{60, 60, 200, 100};
    spec.frame = Frame::Dialog;
    spec.commands.close = true;
    const WindowId dialog = owned->createWindow(spec);
    // A dialog of a display opened with an owner handle must be owned by that window and must not
    // be its child.
    check(GetWindow(hwnd(dialog), GW_OWNER) == owner, "the dialog is owned by the given window");
    check(!(GetWindowLongPtrW(hwnd(dialog), GWL_STYLE) & WS_CHILD), "the dialog is no child");
    owned->destroyWindow(dialog);
    DestroyWindow(owner);
}

void modalBoxHoldsItsOwner(Display& display) {
    WindowSpec spec;
    spec.bounds = Rect{100, 100, 300, 200};
    spec.frame = Frame::Dialog;
    spec.commands.close = true;
    const WindowId dialog = display.createWindow(spec);
    // spec is reused, so the plain window and the ErrorBox below both have the dialog as owner.
    // Only the ErrorBox kind is expected to disable the owner, and only until the box is
    // destroyed.
    spec.owner = dialog;
    const WindowId plain = display.createWindow(spec);
    check(IsWindowEnabled(hwnd(dialog)), "a box that is not modal leaves its owner alone");
    display.destroyWindow(plain);
    spec.kind = WindowKind::ErrorBox;
    const WindowId box = display.createWindow(spec);
    check(GetWindow(hwnd(box), GW_OWNER) == hwnd(dialog), "the box is owned by the dialog");
    check(!IsWindowEnabled(hwnd(dialog)), "a modal box disables its owner");
    display.destroyWindow(box);
    check(IsWindowEnabled(hwnd(dialog)), "the owner is enabled again when the box goes");
    display.destroyWindow(dialog);
}

}  // namespace

int main(int argc, char** argv) {
    // This is how coverInsideAnotherProcessesWindow launches the program to play the other
    // process.
    if (argc == 3 && std::string(argv[1]) == "--inside") return coverInside(std::stoull(argv[2]));
    auto display = openWin32Display(CheckedProgram);
    // The checks run in this order on one display. The host and owner checks also open displays of
    // their own, and their destructors close them.
    const std::pair<const char*, void (*)(Display&)> checks[] = {
        {"cover", coverSpansTheVirtualScreen},
        {"lines", linesLeaveOutTheirEndPoint},
        {"fills and images", fillsAndImagesCoverTheirArea},
        {"text", textHasItsFontsMetrics},
        {"fonts", fontsFollowTheResolution},
        {"dialog", dialogHasCaptionAndOnlyClose},
        {"input", keysAndPointerBecomeEvents},
        {"clipboard", clipboardRoundTrips},
        {"wait", waitsEndWhenWokenOrDue},
        {"modal", modalBoxHoldsItsOwner},
        {"host", coverInsideAHostFollowsItAndEndsWithIt},
        {"host in another process", coverInsideAnotherProcessesWindow},
        {"owner", dialogsBelongToTheGivenOwner},
    };
    for (const auto& [name, run] : checks) {
        const int before = failures;
        run(*display);
        std::printf("%s %s\n", failures == before ? "ok    " : "FAILED", name);
    }
    return failures == 0 ? 0 : 1;
}
