#include "forms/TSpinEdit.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "display/Keys.h"
#include "display/Utf8.h"
#include "forms/DecimalSeparator.h"
#include "forms/EditScroll.h"
#include "forms/Frame3D.h"
#include "forms/SysUtils.h"
#include "forms/TTimer.h"
#include "winapi/Keyboard.h"
#include "winapi/MessageBox.h"

namespace {

// An arrow held down steps first after this delay, then at this interval.
constexpr UINT RepeatDelay = 400;
constexpr UINT RepeatInterval = 100;

constexpr char32_t Enter = 13;
constexpr char32_t Backspace = 8;
constexpr char32_t CtrlC = 3;
constexpr char32_t CtrlV = 22;
constexpr char32_t CtrlX = 24;

// The text area fits this many digits: the range's numbers and one more, so
// that a number typed past the maximum is seen whole before it is clamped.
constexpr int DigitsShown = 3;
// Smaller than this, digits are no longer readable; the text scrolls instead.
constexpr int SmallestPixelSize = 8;

std::string utf8(char32_t c) {
    std::string out;
    display::appendUtf8(out, c);
    return out;
}

display::Rect offset(display::Rect r, int dx, int dy) { return display::Rect{r.x + dx, r.y + dy, r.width, r.height}; }

}  // namespace

TSpinEdit::TSpinEdit(TComponent* owner) : TControl(owner), repeat_(new TTimer(this)) {
    TabStop = true;
    repeat_->SetEnabled(false);
    repeat_->OnTimer = TNotifyEvent::bind<&TSpinEdit::RepeatTimer>(this);
}

// ---- the value ------------------------------------------------------------------------

std::int32_t TSpinEdit::Value() const {
    std::int32_t value = MinValue;
    TryStrToInt(Text, value);
    return value;
}

// Rewriting the text puts the caret at its start, as the system's edit box does.
void TSpinEdit::SetValue(std::int32_t value) {
    if (value < MinValue) value = MinValue;
    else if (value > MaxValue) value = MaxValue;
    Text = IntToStr(value);
    selection_.MoveTo(0, false);
    scroll_ = 0;
    Invalidate();
}

// No wrap-around: a step beyond the 32-bit range ends at its edge and is clamped from there.
void TSpinEdit::Step(SpinArrow arrow) {
    const std::int64_t delta = arrow == SpinArrow::Up ? Increment : -std::int64_t{Increment};
    const std::int64_t next =
        std::clamp<std::int64_t>(std::int64_t{Value()} + delta, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    SetValue(static_cast<std::int32_t>(next));
}

// ---- focus ---------------------------------------------------------------------------

void TSpinEdit::SelectAll() {
    selection_.SelectAll(Text);
    Invalidate();
}

void TSpinEdit::DoEnter() { SelectAll(); }

// A number outside the range is written back clamped; text that is no number
// reads as MinValue, which is in range, so it stays as typed.
void TSpinEdit::DoExit() {
    const std::int32_t value = Value();
    if (value < MinValue || value > MaxValue) SetValue(value);
    Invalidate();
}

// ---- mouse ---------------------------------------------------------------------------

void TSpinEdit::MouseDown(display::Point at) {
    SetFocus();
    held_ = SpinArrowAt(Size(), at, arrowWidth_);
    if (held_ == SpinArrow::None) {
        selection_.Fit(Text);
        UpdateScroll();
        selection_.MoveTo(PositionAt(at.x), false);
        selecting_ = true;
    } else {
        overHeld_ = true;
        repeat_->SetEnabled(false);
        repeat_->SetInterval(RepeatDelay);
        repeat_->SetEnabled(true);
    }
    Invalidate();
}

void TSpinEdit::MouseMove(display::Point at) {
    if (selecting_) {
        selection_.MoveTo(PositionAt(at.x), true);
        Invalidate();
    } else if (held_ != SpinArrow::None) {
        const bool over = SpinArrowAt(Size(), at, arrowWidth_) == held_;
        if (over != overHeld_) Invalidate();
        overHeld_ = over;
    }
}

void TSpinEdit::MouseUp(display::Point at) {
    selecting_ = false;
    const SpinArrow released = std::exchange(held_, SpinArrow::None);
    if (released == SpinArrow::None) return;
    repeat_->SetEnabled(false);
    Invalidate();
    if (SpinArrowAt(Size(), at, arrowWidth_) == released) Step(released);
}

// The held arrow steps on each tick while the pointer is over it; away from
// it the ticks go on, so stepping resumes in rhythm when it comes back.
void TSpinEdit::RepeatTimer(TObject*) {
    repeat_->SetInterval(RepeatInterval);
    if (overHeld_) Step(held_);
}

// ---- keyboard ------------------------------------------------------------------------

bool TSpinEdit::WantsKey(WORD key) const {
    namespace vk = display::vk;
    return key == vk::Return || key == vk::Escape || key == vk::Left || key == vk::Right || key == vk::Up ||
           key == vk::Down;
}

void TSpinEdit::KeyDown(WORD key) {
    const bool extend = GetKeyState(display::vk::Shift) < 0;
    selection_.Fit(Text);
    switch (key) {
        case display::vk::Up: Step(SpinArrow::Up); return;
        case display::vk::Down: Step(SpinArrow::Down); return;
        case display::vk::Left: selection_.MoveLeft(Text, extend); break;
        case display::vk::Right: selection_.MoveRight(Text, extend); break;
        case display::vk::Home: selection_.MoveTo(0, extend); break;
        case display::vk::End: selection_.MoveTo(Text.size(), extend); break;
        case display::vk::Delete:
            if (extend) Cut();
            else selection_.DeleteForward(Text);
            break;
        case display::vk::Insert:
            if (extend) Paste();
            else if (GetKeyState(display::vk::Control) < 0) Copy();
            break;
        default: return;
    }
    UpdateScroll();
    Invalidate();
}

// Digits, signs, the decimal separator and every control character but Enter
// pass, so that Backspace and the clipboard's Ctrl keys work; anything else beeps.
bool TSpinEdit::IsValidChar(char32_t c) const {
    if ((c >= '0' && c <= '9') || c == '+' || c == '-') return true;
    if (c < 32) return c != Enter;
    return utf8(c) == DecimalSeparator();
}

void TSpinEdit::KeyPress(char32_t character) {
    if (!IsValidChar(character)) {
        MessageBeep(0);
        return;
    }
    selection_.Fit(Text);
    switch (character) {
        case Backspace: selection_.DeleteBackward(Text); break;
        case CtrlC: Copy(); break;
        case CtrlV: Paste(); break;
        case CtrlX: Cut(); break;
        default:
            if (character >= 32) selection_.Replace(Text, utf8(character));
            break;
    }
    UpdateScroll();
    Invalidate();
}

void TSpinEdit::Copy() {
    if (selection_.Length() > 0) display::screen().setClipboardText(selection_.Selected(Text));
}

void TSpinEdit::Cut() {
    Copy();
    selection_.Replace(Text, {});
}

// What is pasted is not filtered: the text may then be no number, which reads
// as MinValue. A clipboard without text leaves the box as it was.
void TSpinEdit::Paste() {
    const std::string pasted = display::screen().clipboardText();
    if (!pasted.empty()) selection_.Replace(Text, pasted);
}

// ---- drawing -------------------------------------------------------------------------

display::Rect TSpinEdit::TextArea() const {
    const int right = SpinArrowRect(Size(), SpinArrow::Up, arrowWidth_).x - 2;
    return display::Rect{SpinBoxBorder, SpinBoxBorder, right - SpinBoxBorder, Height - 2 * SpinBoxBorder};
}

// The box's own font made smaller, a pixel at a time, until the digits it is
// meant to show fit its text area; remembered for the font and room it was found for.
TFont TSpinEdit::TextFont() const {
    TFont font = EffectiveFont();
    const display::FontSpec wanted = font.Spec();
    const int room = TextArea().width;
    const bool known = fittedFor_ && fittedFor_->font.name == wanted.name &&
                       fittedFor_->font.pixelSize == wanted.pixelSize && fittedFor_->font.bold == wanted.bold &&
                       fittedFor_->room == room;
    if (!known) {
        display::FontSpec fitted = wanted;
        const std::string digits(DigitsShown, '0');
        while (fitted.pixelSize > SmallestPixelSize && display::screen().textExtent(fitted, digits).width > room)
            --fitted.pixelSize;
        fittedFor_ = FittedFont{wanted, room, fitted.pixelSize};
    }
    font.Height = -fittedFor_->pixelSize;
    return font;
}

int TSpinEdit::TextWidth(std::string_view text) const {
    return display::screen().textExtent(TextFont().Spec(), text).width;
}

int TSpinEdit::LineHeight() const { return display::screen().fontMetrics(TextFont().Spec()).height(); }

void TSpinEdit::UpdateScroll() {
    scroll_ = ScrollFor(Text, scroll_, selection_.Caret(), TextArea().width,
                        [this](std::string_view piece) { return TextWidth(piece); });
}

std::size_t TSpinEdit::VisibleEnd() const {
    return FitForward(Text, scroll_, TextArea().width, [this](std::string_view piece) { return TextWidth(piece); });
}

std::size_t TSpinEdit::PositionAt(int x) const {
    const int left = TextArea().x;
    const std::size_t end = VisibleEnd();
    std::size_t best = scroll_;
    for (std::size_t at = scroll_; at < end;) {
        const std::size_t next = NextCharacter(Text, at);
        const int before = left + TextWidth(std::string_view(Text).substr(scroll_, at - scroll_));
        const int after = left + TextWidth(std::string_view(Text).substr(scroll_, next - scroll_));
        if (x < (before + after + 1) / 2) return at;
        best = next;
        at = next;
    }
    return best;
}

void TSpinEdit::Paint(TCanvas& canvas) {
    display::Rect box = BoundsRect();
    DrawSunkenEdge(canvas, box);
    canvas.FillRect(box, clWindow);
    selection_.Fit(Text);
    UpdateScroll();
    PaintText(canvas);
    for (SpinArrow arrow : {SpinArrow::Up, SpinArrow::Down})
        DrawSpinArrow(canvas, offset(SpinArrowRect(Size(), arrow, arrowWidth_), Left, Top), arrow,
                      held_ == arrow && overHeld_);
}

// The text in three runs: before, inside and after the selection, which is
// highlighted, like the caret, only while the box has the focus.
void TSpinEdit::PaintText(TCanvas& canvas) {
    const display::Rect area = offset(TextArea(), Left, Top);
    const TFont font = TextFont();
    const int top = area.y + 1;
    const bool focused = Focused();
    const std::size_t end = VisibleEnd();
    const std::size_t selStart = focused ? std::clamp(selection_.Start(), scroll_, end) : end;
    const std::size_t selEnd = focused ? std::clamp(selection_.End(), scroll_, end) : end;
    const std::string_view text(Text);
    int x = area.x;
    auto run = [&](std::size_t from, std::size_t to, bool selected) {
        if (to <= from) return;
        const std::string_view part = text.substr(from, to - from);
        const int width = TextWidth(part);
        TFont look = font;
        if (selected) {
            canvas.FillRect(display::Rect{x, top, width, LineHeight()}, clHighlight);
            look.Color = clHighlightText;
        }
        canvas.TextOut(x, top, part, look);
        x += width;
    };
    run(scroll_, selStart, false);
    run(selStart, selEnd, true);
    run(selEnd, end, false);
    if (focused && selection_.Caret() >= scroll_ && selection_.Caret() <= end) {
        const int caretX = area.x + TextWidth(text.substr(scroll_, selection_.Caret() - scroll_));
        canvas.FillRect(display::Rect{caretX, top, 1, LineHeight()}, clWindowText);
    }
}

// ---- layout --------------------------------------------------------------------------

const Property<TSpinEdit> TSpinEdit::properties_[] = {
    {"MinValue", [](TSpinEdit& e, const LayoutValue& v) { e.MinValue = v.asInteger(); }},
    {"MaxValue", [](TSpinEdit& e, const LayoutValue& v) { e.MaxValue = v.asInteger(); }},
    {"Increment", [](TSpinEdit& e, const LayoutValue& v) { e.Increment = v.asInteger(); }},
    {"Value", [](TSpinEdit& e, const LayoutValue& v) { e.SetValue(v.asInteger()); }},
};

void TSpinEdit::SetProperty(const std::string& name, const LayoutValue& value) {
    if (!ReadProperty(properties_, *this, name, value)) TControl::SetProperty(name, value);
}

void TSpinEdit::ChangeScale(TScaleRatio scale) {
    TControl::ChangeScale(scale);
    arrowWidth_ = scale(SpinArrowWidth);
}
