/*
 * Reads Xft.dpi out of X resource text by parsing the text into a temporary Xrm database, which is
 * destroyed before returning. Any failure along the way leaves 96: no text, no database, no entry,
 * or a value that is not a usable number.
 */
#include "display/x11/ResourceDpi.h"

#include <X11/Xresource.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace display::x11 {

namespace {
constexpr int designedDpi = 96;
}  // namespace

int dpiFromResources(const char* resources) {
    if (resources == nullptr) return designedDpi;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (database == nullptr) return designedDpi;
    char* type = nullptr;
    XrmValue value{};
    int dpi = designedDpi;
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
        // Xrm counts the value's terminating NUL in size, so that byte is dropped: "120" comes
        // with size 4.
        const std::string text(value.addr, value.size > 0 ? value.size - 1 : 0);
        char* end = nullptr;
        const double parsed = std::strtod(text.c_str(), &end);
        // Values from 1 to 10000 are rounded: "120.6" gives 121, while "0", "abc" or "inf" keep
        // 96.
        if (end != text.c_str() && std::isfinite(parsed) && parsed >= 1 && parsed <= 10000)
            dpi = static_cast<int>(std::lround(parsed));
    }
    XrmDestroyDatabase(database);
    return dpi;
}

int resourceDpi(::Display* display) { return dpiFromResources(XResourceManagerString(display)); }

}  // namespace display::x11
