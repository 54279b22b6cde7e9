#include "display/x11/X11Text.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "display/Descriptors.h"
#include "display/FontChoice.h"

namespace display::x11 {

namespace {

XftFont* openFont(X11Connection& connection, const FontSpec& font) {
    const FontChoice choice = chooseFont(font);
    const int weight = choice.bold ? XFT_WEIGHT_BOLD : XFT_WEIGHT_MEDIUM;
    XftFont* opened = XftFontOpen(connection.get(), connection.screen(), XFT_FAMILY, XftTypeString,
                                  choice.family.c_str(), XFT_PIXEL_SIZE, XftTypeDouble,
                                  static_cast<double>(font.pixelSize), XFT_WEIGHT, XftTypeInteger, weight, nullptr);
    if (opened) return opened;
    const std::string shortage = DescriptorShortage();
    if (!shortage.empty()) throw std::runtime_error("cannot open the font \"" + font.name + "\": " + shortage);
    throw std::runtime_error("no font matches \"" + font.name + "\"");
}

XftColor xftColor(X11Connection& connection, Color color) {
    auto channel = [&](int shift) { return static_cast<unsigned short>((color >> shift & 0xFF) * 257); };
    return XftColor{connection.colors().pixel(color), XRenderColor{channel(0), channel(8), channel(16), 0xFFFF}};
}

const FcChar8* bytes(std::string_view utf8) { return reinterpret_cast<const FcChar8*>(utf8.data()); }

// The byte `count` characters after `start`, or the end of the text.
std::size_t afterCharacters(std::string_view utf8, std::size_t start, std::size_t count) {
    std::size_t at = start;
    for (std::size_t n = 0; n < count && at < utf8.size(); ++n) {
        ++at;
        while (at < utf8.size() && (static_cast<unsigned char>(utf8[at]) & 0xC0) == 0x80) ++at;
    }
    return at;
}

}  // namespace

// On a colormapped screen the server's rendering extension blends glyphs
// into solid blocks, so Xft draws there as X always did: plain glyph bitmaps
// in the text's allocated pixel.
X11Text::X11Text(X11Connection& connection) : connection_(connection) {
    if (connection.visual()->c_class == TrueColor) return;
    FcPattern* defaults = FcPatternCreate();
    FcPatternAddBool(defaults, XFT_RENDER, FcFalse);
    XftDefaultSet(connection.get(), defaults);
}

X11Text::~X11Text() {
    for (const auto& [window, draw] : draws_) XftDrawDestroy(draw);
    for (const auto& [key, font] : fonts_) XftFontClose(connection_.get(), font);
}

XftFont* X11Text::open(const FontSpec& font) {
    auto key = std::make_tuple(font.name, font.pixelSize, font.bold);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) found = fonts_.emplace(key, openFont(connection_, font)).first;
    return found->second;
}

XftDraw* X11Text::drawOn(Window window) {
    auto found = draws_.find(window);
    if (found == draws_.end()) {
        XftDraw* draw = XftDrawCreate(connection_.get(), window, connection_.visual(), connection_.colormap());
        found = draws_.emplace(window, draw).first;
    }
    return found->second;
}

void X11Text::draw(Window window, Point topLeft, std::string_view utf8, const FontSpec& font, Color color) {
    XftFont* f = open(font);
    const XftColor c = xftColor(connection_, color);
    XftDrawStringUtf8(drawOn(window), &c, f, topLeft.x, topLeft.y + f->ascent, bytes(utf8),
                      static_cast<int>(utf8.size()));
}

// The advance that Xft reports is 16 bits wide, so a long text is measured in
// pieces of so few characters that none can reach its limit even at the
// font's widest, and the pieces are added up.
Size X11Text::extent(const FontSpec& font, std::string_view utf8) {
    XftFont* f = open(font);
    const std::size_t perPiece = static_cast<std::size_t>(std::max(1, SHRT_MAX / std::max(1, f->max_advance_width)));
    long long width = 0;
    for (std::size_t start = 0; start < utf8.size();) {
        const std::size_t end = afterCharacters(utf8, start, perPiece);
        XGlyphInfo glyphs{};
        XftTextExtentsUtf8(connection_.get(), f, bytes(utf8.substr(start, end - start)), static_cast<int>(end - start),
                           &glyphs);
        width += glyphs.xOff;
        start = end;
    }
    return Size{static_cast<int>(std::min<long long>(width, INT_MAX)), f->ascent + f->descent};
}

FontMetrics X11Text::metrics(const FontSpec& font) {
    XftFont* f = open(font);
    return FontMetrics{f->ascent, f->descent};
}

void X11Text::forget(Window window) {
    auto found = draws_.find(window);
    if (found == draws_.end()) return;
    XftDrawDestroy(found->second);
    draws_.erase(found);
}

}  // namespace display::x11
