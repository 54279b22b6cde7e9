/*
 * Draws and measures text with GDI fonts. A font is created on first use for each name, pixel size
 * and boldness, and kept until this object goes. Drawing selects the font into the window's client
 * DC, and measuring selects it into the screen's DC. Each restores the previous font afterwards.
 */
#include "display/win32/Win32Text.h"

#include "display/FontChoice.h"
#include "display/win32/ClientDc.h"
#include "display/win32/Wide.h"
#include "display/win32/Win32Painter.h"
#include "display/win32/Win32Tunables.h"

namespace display::win32 {

namespace {

// A DC that measures: the screen's, with the font selected.
class MeasuringDc {
public:
    explicit MeasuringDc(HFONT font) : dc_(GetDC(nullptr)), old_(SelectObject(dc_, font)) {}
    ~MeasuringDc() {
        SelectObject(dc_, old_);
        ReleaseDC(nullptr, dc_);
    }
    MeasuringDc(const MeasuringDc&) = delete;
    MeasuringDc& operator=(const MeasuringDc&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
    HGDIOBJ old_;
};

}  // namespace

Win32Text::~Win32Text() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
}

HFONT Win32Text::font(const FontSpec& spec) {
    const auto key = std::make_tuple(spec.name, spec.pixelSize, spec.bold);
    // The cache key is the spec's own fields, not chooseFont's result.
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
    const FontChoice choice = chooseFont(spec);
    // Above 96 pixels per inch, every font uses ScaledFace instead of the chosen family; only
    // boldness still comes from the choice.
    const std::wstring face = pixelsPerInch_ > 96 ? std::wstring(ScaledFace) : widen(choice.family);
    // A negative height asks for the character height, as the layouts give it.
    HFONT created =
        CreateFontW(-spec.pixelSize, 0, 0, 0, choice.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                    OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face.c_str());
    // If creation fails, the stock GUI font is used instead and cached like the rest.
    if (!created) created = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    fonts_.emplace(key, created);
    return created;
}

void Win32Text::draw(HWND window, Point topLeft, std::string_view utf8, const FontSpec& spec, Color color) {
    ClientDc client(window);
    HDC dc = client.get();
    if (!dc) return;
    const std::wstring text = widen(utf8);
    HGDIOBJ old = SelectObject(dc, font(spec));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, colorRef(color));
    // Top-left alignment puts topLeft at the top of the character cell, and TA_NOUPDATECP leaves
    // the DC's current position unmoved.
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    TextOutW(dc, topLeft.x, topLeft.y, text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc, old);
}

Size Win32Text::extent(const FontSpec& spec, std::string_view utf8) {
    const std::wstring text = widen(utf8);
    MeasuringDc dc(font(spec));
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return Size{static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

FontMetrics Win32Text::metrics(const FontSpec& spec) {
    MeasuringDc dc(font(spec));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    // The font's ascent above and descent below the baseline, in pixels.
    return FontMetrics{static_cast<int>(metrics.tmAscent), static_cast<int>(metrics.tmDescent)};
}

}  // namespace display::win32
