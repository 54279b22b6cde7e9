// A one-line text box with up and down arrow buttons that holds a whole number.
// Its state is the text alone; Value is read from the text each time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "forms/EditSelection.h"
#include "forms/Property.h"
#include "forms/SpinArrows.h"
#include "forms/TControl.h"

class TTimer;

class TSpinEdit : public TControl {
public:
    explicit TSpinEdit(TComponent* owner);

    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
    std::int32_t Increment = 1;
    std::string Text;

    // The text as a whole number, or MinValue when it is none. Never clamps.
    std::int32_t Value() const;
    // Shows the value clamped into MinValue ... MaxValue.
    void SetValue(std::int32_t value);

    // The selection, in bytes of Text.
    std::size_t SelStart() const { return selection_.Start(); }
    std::size_t SelLength() const { return selection_.Length(); }
    void SelectAll();

    void Paint(TCanvas& canvas) override;
    void DoEnter() override;
    void DoExit() override;
    void MouseDown(display::Point at) override;
    void MouseMove(display::Point at) override;
    void MouseUp(display::Point at) override;
    void KeyDown(WORD key) override;
    void KeyPress(char32_t character) override;
    bool WantsKey(WORD key) const override;

    void SetProperty(const std::string& name, const LayoutValue& value) override;
    void ChangeScale(TScaleRatio scale) override;

private:
    static const Property<TSpinEdit> properties_[];

    display::Size Size() const { return display::Size{Width, Height}; }
    // Where the text goes, in the box's coordinates: inside the border, up to
    // two pixels short of the arrows.
    display::Rect TextArea() const;
    // The font the text is shown in.
    TFont TextFont() const;
    int TextWidth(std::string_view text) const;
    int LineHeight() const;
    // Scrolls the text sideways to show the caret and as much text as fits.
    void UpdateScroll();
    // The end of the text that fits in the text area from the scroll position.
    std::size_t VisibleEnd() const;
    // The character boundary nearest to x, in the box's coordinates.
    std::size_t PositionAt(int x) const;
    void PaintText(TCanvas& canvas);

    bool IsValidChar(char32_t character) const;
    void Copy();
    void Cut();
    void Paste();
    void Step(SpinArrow arrow);
    void RepeatTimer(TObject* sender);

    struct FittedFont {
        display::FontSpec font;  // the box's font
        int room;                // the width of the text area
        int pixelSize;           // the size at which the digits fit
    };
    mutable std::optional<FittedFont> fittedFor_;
    EditSelection selection_;
    std::size_t scroll_ = 0;           // the first byte of Text shown
    bool selecting_ = false;           // the left button went down in the text
    int arrowWidth_ = SpinArrowWidth;  // the arrow column's, grown with the box's scale
    SpinArrow held_ = SpinArrow::None;
    bool overHeld_ = false;  // the pointer is over the held arrow
    TTimer* repeat_;
};
