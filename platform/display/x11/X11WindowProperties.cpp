/*
 * Writes the properties through which a top-level window describes itself to the window manager
 * and the desktop. Each function stands alone and needs an open connection and a created window.
 * The XChangeProperty writes use PropModeReplace, so calling a setter again replaces its earlier
 * value. Format-32 data goes in as arrays of long-sized items, which is why icons, atoms and the
 * pid are held in longs.
 */
#include "display/x11/X11WindowProperties.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

namespace display::x11 {

namespace {
// Atom is an unsigned long, so the vector's storage is already the long-per-item layout that
// format 32 wants.
void setAtoms(::Display* display, Window window, Atom property, std::vector<Atom> values) {
    XChangeProperty(display, window, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}
}  // namespace

std::vector<unsigned long> iconProperty(const Image& icon) {
    std::vector<unsigned long> values{static_cast<unsigned long>(icon.width), static_cast<unsigned long>(icon.height)};
    for (Color c : icon.pixels) {
        // Moves the low byte to bits 16–23 and byte 2 to the low byte, then sets alpha to opaque.
        // For example, 0x00332211 becomes 0xFF112233.
        values.push_back(0xFF000000UL | (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF));
    }
    return values;
}

void setClassNames(::Display* display, Window window, const ClassNames& names) {
    XClassHint hint{const_cast<char*>(names.name.c_str()), const_cast<char*>(names.klass.c_str())};
    XSetClassHint(display, window, &hint);
}

// WM_NAME for old managers (Latin-1 or compound text, whichever carries the
// caption) and _NET_WM_NAME in UTF-8 for current ones.
void setCaption(X11Connection& connection, Window window, std::string_view utf8) {
    std::string text(utf8);
    char* list[] = {text.data()};
    XTextProperty property{};
    // Xlib returns Success, or a positive count of characters it could not convert, so both cases
    // still set WM_NAME. A negative result skips WM_NAME only.
    if (Xutf8TextListToTextProperty(connection.get(), list, 1, XStdICCTextStyle, &property) >= Success) {
        XSetWMName(connection.get(), window, &property);
        XFree(property.value);
    }
    // The length is the UTF-8 byte count, with no terminator.
    XChangeProperty(connection.get(), window, connection.atoms().netWmName, connection.atoms().utf8String, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
}

// Static gravity makes the position the client area's own: the program
// places the frame by placing its client area inside it. The user cannot
// resize it: the size is the layout's.
void setPlacement(::Display* display, Window window, Rect bounds) {
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PWinGravity | PMinSize | PMaxSize;
    hints.win_gravity = StaticGravity;
    hints.x = bounds.x;
    hints.y = bounds.y;
    // Equal minimum and maximum sizes stop the manager from offering a resize.
    hints.width = hints.min_width = hints.max_width = bounds.width;
    hints.height = hints.min_height = hints.max_height = bounds.height;
    XSetWMNormalHints(display, window, &hints);
}

void setFrameHints(X11Connection& connection, Window window, const FrameCommands& commands) {
    enum : unsigned long { functionsGiven = 1, decorationsGiven = 2 };
    enum : unsigned long { move = 4, close = 32 };
    enum : unsigned long { border = 2, title = 8, menu = 16 };
    // Move is always offered; close and the window menu are offered only with a close command.
    // Otherwise the frame has just a border and a title.
    unsigned long functions = move;
    unsigned long decorations = border | title;
    if (commands.close) {
        functions |= close;
        decorations |= menu;
    }
    // Flags, functions, decorations, input mode, status.
    const long hints[5] = {static_cast<long>(functionsGiven | decorationsGiven), static_cast<long>(functions),
                           static_cast<long>(decorations), 0, 0};
    const Atom type = connection.atoms().motifWmHints;
    // Five long-sized items, with the hint atom also serving as the property's type.
    XChangeProperty(connection.get(), window, type, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(hints), 5);
}

void setDialogKind(X11Connection& connection, Window window, const WindowSpec& spec, Window leader) {
    const X11Atoms& atoms = connection.atoms();
    Atom deleteWindow = atoms.wmDeleteWindow;
    // WM_DELETE_WINDOW asks the manager to send a message when the frame's close is used.
    XSetWMProtocols(connection.get(), window, &deleteWindow, 1);
    XWMHints hints{};
    hints.flags = InputHint | WindowGroupHint;
    hints.input = True;
    hints.window_group = leader;
    XSetWMHints(connection.get(), window, &hints);
    setAtoms(connection.get(), window, atoms.netWmWindowType, {atoms.netWmWindowTypeDialog});
    std::vector<Atom> states;
    if (spec.stayOnTop) states.push_back(atoms.netWmStateAbove);
    if (spec.kind == WindowKind::ErrorBox) states.push_back(atoms.netWmStateModal);
    // A dialog that is neither on top nor an error box gets no _NET_WM_STATE property.
    if (!states.empty()) setAtoms(connection.get(), window, atoms.netWmState, states);
}

void setClientIdentity(X11Connection& connection, Window window, Window leader) {
    const X11Atoms& atoms = connection.atoms();
    XChangeProperty(connection.get(), window, atoms.wmClientLeader, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&leader), 1);
    const long pid = getpid();
    XChangeProperty(connection.get(), window, atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    char host[256] = {};
    // Passing one byte less than the buffer keeps its last zero, so even a cut-off name stays
    // terminated. If the call fails, the machine property is skipped.
    if (gethostname(host, sizeof host - 1) != 0) return;
    char* list[] = {host};
    XTextProperty machine{};
    if (XStringListToTextProperty(list, 1, &machine)) {
        XSetWMClientMachine(connection.get(), window, &machine);
        XFree(machine.value);
    }
}

// The item count is the length of the vector built by `iconProperty`: two sizes plus one value per
// pixel.
void setIcon(X11Connection& connection, Window window, const std::vector<unsigned long>& icon) {
    XChangeProperty(connection.get(), window, connection.atoms().netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(icon.data()), static_cast<int>(icon.size()));
}

}  // namespace display::x11
