// The CLIPBOARD selection as UTF-8 text: owning it and answering for it, and
// asking its owner for it. Text goes as UTF8_STRING, as Latin-1 STRING, or as
// TEXT, whose form the owner chooses.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "display/x11/X11Connection.h"

namespace display::x11 {

class X11Clipboard {
public:
    explicit X11Clipboard(X11Connection& connection);
    ~X11Clipboard();
    X11Clipboard(const X11Clipboard&) = delete;
    X11Clipboard& operator=(const X11Clipboard&) = delete;

    // Empty when the clipboard holds no text or its owner did not answer
    // within a second; nothing when its text is longer than a paste may be
    // (1 MiB, or so long that the owner sends it in pieces).
    std::optional<std::string> text();
    void setText(std::string_view utf8);
    // Takes the selection events, answering requests for the text we own.
    // Returns false for every other event.
    bool handle(const XEvent& event);

private:
    // The reply to a request for `target`, unless the owner is silent until the deadline.
    bool waitForReply(Atom target, std::int64_t deadlineNanos, XEvent& reply);
    // What the owner stored for us: text, if it came in a form of text, or too long a text.
    struct Transfer {
        std::optional<std::string> text;
        bool tooLong = false;
    };
    Transfer takeTransfer();
    void answer(const XSelectionRequestEvent& request);
    Atom provide(const XSelectionRequestEvent& request, Atom property);
    void store(Window requestor, Atom property, Atom type, std::string_view bytes);

    X11Connection& connection_;
    Window window_;  // never mapped: it owns the selection and receives replies
    bool owner_ = false;
    std::string owned_;
};

}  // namespace display::x11
