/*
 * Interns the backend's atoms in a single XInternAtoms call and stores each result through a table
 * that pairs an atom name with a pointer to its member. Adding an atom takes a field, a table row
 * and a matching array size. It needs an open display and runs once per connection.
 */
#include "display/x11/X11Atoms.h"

#include <array>
#include <utility>

namespace display::x11 {

X11Atoms::X11Atoms(::Display* display) {
    // The declared size must equal the number of rows: more rows fail to compile, while fewer
    // would leave rows with a null name and member.
    const std::array<std::pair<const char*, Atom X11Atoms::*>, 22> table{{
        {"WM_PROTOCOLS", &X11Atoms::wmProtocols},
        {"WM_DELETE_WINDOW", &X11Atoms::wmDeleteWindow},
        {"_NET_WM_NAME", &X11Atoms::netWmName},
        {"_NET_WM_ICON", &X11Atoms::netWmIcon},
        {"_NET_WM_WINDOW_TYPE", &X11Atoms::netWmWindowType},
        {"_NET_WM_WINDOW_TYPE_DIALOG", &X11Atoms::netWmWindowTypeDialog},
        {"_NET_WM_STATE", &X11Atoms::netWmState},
        {"_NET_WM_STATE_ABOVE", &X11Atoms::netWmStateAbove},
        {"_NET_WM_STATE_MODAL", &X11Atoms::netWmStateModal},
        {"_NET_WM_PID", &X11Atoms::netWmPid},
        {"_NET_FRAME_EXTENTS", &X11Atoms::netFrameExtents},
        {"_NET_REQUEST_FRAME_EXTENTS", &X11Atoms::netRequestFrameExtents},
        {"_NET_SUPPORTED", &X11Atoms::netSupported},
        {"_NET_SUPPORTING_WM_CHECK", &X11Atoms::netSupportingWmCheck},
        {"_MOTIF_WM_HINTS", &X11Atoms::motifWmHints},
        {"WM_CLIENT_LEADER", &X11Atoms::wmClientLeader},
        {"UTF8_STRING", &X11Atoms::utf8String},
        {"CLIPBOARD", &X11Atoms::clipboard},
        {"TARGETS", &X11Atoms::targets},
        {"TEXT", &X11Atoms::text},
        {"SELECTION_TRANSFER", &X11Atoms::transfer},
        {"INCR", &X11Atoms::incr},
    }};
    std::array<char*, table.size()> names{};
    // XInternAtoms takes its names as non-const char**, hence the const_cast.
    for (std::size_t i = 0; i < table.size(); ++i) names[i] = const_cast<char*>(table[i].first);
    std::array<Atom, table.size()> atoms{};
    // With only_if_exists False the server creates any atom it lacks, so no field is left None.
    XInternAtoms(display, names.data(), static_cast<int>(names.size()), False, atoms.data());
    // Results come back in the order of the names, so atoms[i] belongs to the member in table[i].
    for (std::size_t i = 0; i < table.size(); ++i) this->*table[i].second = atoms[i];
}

}  // namespace display::x11
