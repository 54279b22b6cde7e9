#include "display/x11/X11ServerIdentity.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/random.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>

#include "display/x11/X11DisplayIdentity.h"

namespace display {

namespace {

constexpr int tokenBytes = 16;
constexpr int tokenLength = 2 * tokenBytes;  // in hexadecimal digits

std::optional<std::string> newToken() {
    unsigned char bytes[tokenBytes];
    if (getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) return std::nullopt;
    std::string token;
    for (unsigned char byte : bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        token += digits;
    }
    return token;
}

// The token on the root window, if one of the right form is there. Only as
// many bytes as a token has are read.
std::optional<std::string> storedToken(::Display* display, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<std::string> token;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, tokenLength / 4, False, XA_STRING, &type,
                           &format, &count, &after, &data) == Success &&
        data && type == XA_STRING && format == 8 && count == tokenLength && after == 0) {
        token = std::string(reinterpret_cast<const char*>(data), count);
    }
    if (data) XFree(data);
    if (token && !std::all_of(token->begin(), token->end(), [](unsigned char c) { return std::isxdigit(c); }))
        token.reset();
    return token;
}

// The server is held for the look and the write, so that two copies starting
// together agree on one token.
std::optional<std::string> serverToken(::Display* display, const std::string& programName) {
    const Atom property = XInternAtom(display, (programName + "_SERVER").c_str(), False);
    XGrabServer(display);
    std::optional<std::string> token = storedToken(display, property);
    if (!token && (token = newToken())) {
        XChangeProperty(display, DefaultRootWindow(display), property, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(token->data()), tokenLength);
    }
    XUngrabServer(display);
    XSync(display, False);
    return token;
}

// The program's own handler is not installed yet; a refused request leaves
// the identity to the name instead of ending the program.
int ignoreError(::Display*, XErrorEvent*) { return 0; }

}  // namespace

std::string X11ServerIdentity(const std::string& displayName, const std::string& programName) {
    ::Display* display = XOpenDisplay(displayName.c_str());
    if (!display) return X11DisplayIdentity(displayName);
    const auto previous = XSetErrorHandler(ignoreError);
    const std::optional<std::string> token = serverToken(display, programName);
    XSetErrorHandler(previous);
    // The connection stays open as long as the program runs (or until it asks
    // again): were it the server's only client, closing it would make a
    // server that resets when its last client goes do so, losing the token
    // just as the program connects for good.
    static ::Display* kept = nullptr;
    if (kept) XCloseDisplay(kept);
    kept = display;
    return token ? "x11 server " + *token : X11DisplayIdentity(displayName);
}

}  // namespace display
