// The input that ends a saver and the input it must ignore, as cases the
// end-to-end tests of the Linux and the Windows build share, so that both are
// held to the same answers.
#pragma once

#include <X11/keysym.h>

#include <ostream>

#include "display/Display.h"
#include "support/ScreenProbe.h"

struct EndingMove {
    const char* name;
    display::Point by;  // from where the pointer stood at start
};

// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const EndingMove& c, std::ostream* out) { *out << c.name; }

struct EndingKey {
    const char* name;
    KeySym key;
};

inline void PrintTo(const EndingKey& c, std::ostream* out) { *out << c.name; }

// Alt alone, an Alt combination and F10: the keys a menu bar would take,
// which must not end the saver.
inline void TapMenuKeys(ScreenProbe& probe) {
    probe.tap(XK_Alt_L);
    probe.key(XK_Alt_L, true);
    probe.tap(XK_x);
    probe.key(XK_Alt_L, false);
    probe.tap(XK_F10);
}
