// The speed box takes typing, keys, clicks, cuts and pastes of any text in any
// order. Whatever it is given, its selection stays inside its text, and while
// it has the focus it shows its caret and, around it, as much of the text as
// fits into its text area, a text that fits from its first character.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "display/Keys.h"
#include "display/headless/HeadlessDisplay.h"
#include "forms/EditSelection.h"
#include "forms/SpinArrows.h"
#include "forms/TApplication.h"
#include "forms/TBitBtn.h"
#include "forms/TForm.h"
#include "forms/TSpinEdit.h"
#include "support/RunUntil.h"
#include "winapi/MessageQueue.h"
#include "winapi/Window.h"

namespace {

namespace vk = display::vk;
using display::Modifiers;

constexpr std::string_view layout = R"(object FuzzDlg: TFuzzDlg
  BorderStyle = bsDialog
  Caption = 'Fuzz'
  ClientHeight = 95
  ClientWidth = 216
  Font.Height = -13
  Font.Name = 'System'
  object spnValue: TSpinEdit
    Left = 68
    Top = 8
    Width = 45
    Height = 26
    MaxValue = 10
    MinValue = 1
    TabOrder = 0
    Value = 10
  end
  object btnOK: TBitBtn
    Left = 8
    Top = 48
    Width = 97
    Height = 41
    TabOrder = 1
    Kind = bkOK
  end
end
)";

class TFuzzDlg : public TForm {
public:
    TSpinEdit* spnValue = nullptr;
    TBitBtn* btnOK = nullptr;

    explicit TFuzzDlg(TComponent* owner) : TForm(owner) {
        PublishField("spnValue", spnValue);
        PublishField("btnOK", btnOK);
        LoadLayout(layout);
    }
};

// Reads the input as a script of user actions, one byte choosing each.
class Script {
public:
    Script(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string bytes(std::size_t count) {
        count = std::min(count, size_ - at_);
        std::string taken(reinterpret_cast<const char*>(data_ + at_), count);
        at_ += count;
        return taken;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

class Session {
public:
    Session() : screen_(new display::HeadlessDisplay()) {
        display::setScreen(std::unique_ptr<display::Display>(screen_));
        ResetMessageSystem();
        app_ = std::make_unique<TApplication>("vorlanta");
        app_->CreateForm(dialog_);
        dialog_->Show();
        settle();
    }
    ~Session() {
        app_.reset();
        ResetMessageSystem();
        display::setScreen(nullptr);
    }

    void act(Script& script) {
        switch (script.byte() % 12) {
            case 0: typeCharacter(script.byte()); break;
            case 1: key(vk::Back, script.byte() & 1 ? Modifiers::Control : Modifiers{}, 0); break;
            case 2: key(script.byte() & 1 ? vk::Left : vk::Right, shiftIf(script.byte()), 0); break;
            case 3: key(script.byte() & 1 ? vk::Home : vk::End, shiftIf(script.byte()), 0); break;
            case 4: key(vk::Delete, shiftIf(script.byte()), 0); break;
            case 5: key(script.byte() & 1 ? vk::Up : vk::Down, Modifiers{}, 0); break;
            case 6: paste(script.bytes(script.byte()), script.byte() & 1); break;
            case 7: key(script.byte() & 1 ? 'C' : vk::Insert, Modifiers::Control, 0); break;
            case 8: key('X', Modifiers::Control, 0); break;
            case 9: drag(script.byte(), script.byte()); break;
            case 10: key(vk::Tab, shiftIf(script.byte()), U'\t'); break;
            case 11: paste(std::string(std::size_t{script.byte()} * 256 + script.byte(), '7'), false); break;
        }
        settle();
    }

    void check() {
        TSpinEdit& box = *dialog_->spnValue;
        FuzzCheck(box.SelStart() + box.SelLength() <= box.Text.size(), "the selection reaches past the text");
        // A fresh paint shows what the box holds now.
        const std::size_t before = screen_->texts().size();
        box.Invalidate();
        settle();
        std::string shown;
        for (std::size_t i = before; i < screen_->texts().size(); ++i) {
            const auto& t = screen_->texts()[i];
            if (boxRect().contains(t.at)) shown += t.text;
        }
        FuzzCheck(width(shown) <= room(), "the text runs into the arrows");
        if (box.Focused()) checkView(box.Text, shown, caretColumn());
    }

private:
    static Modifiers shiftIf(std::uint8_t b) { return b & 1 ? Modifiers::Shift : Modifiers{}; }

    // Digits and the other characters of a number as their keys type them;
    // the rest as characters of one to three bytes.
    void typeCharacter(std::uint8_t b) {
        if (b >= '0' && b <= '9') return key(b, Modifiers{}, b);
        if (b < 0x80) return key(0xBA, Modifiers{}, b);
        key(0xBA, Modifiers{}, b < 0xC0 ? char32_t{b} : char32_t{0x2000} + b);
    }

    void key(unsigned k, Modifiers modifiers, char32_t text) {
        const unsigned held = modifiers == Modifiers::Shift     ? vk::Shift
                              : modifiers == Modifiers::Control ? vk::Control
                                                                : 0;
        if (held) screen_->pressKey(held, modifiers);
        screen_->typeKey(k, modifiers, text);
        if (held) screen_->releaseKey(held);
    }

    void paste(const std::string& text, bool byInsert) {
        screen_->setClipboardText(text);
        if (byInsert) key(vk::Insert, Modifiers::Shift, 0);
        else key('V', Modifiers::Control, 22);
    }

    // A press at one point of the box and a release at another.
    void drag(std::uint8_t from, std::uint8_t to) {
        const display::Rect box = boxRect();
        const display::Rect window = screen_->windowBounds(surface());
        auto point = [&](std::uint8_t b) {
            return display::Point{window.x + box.x + b % box.width, window.y + box.y + (b / box.width) % box.height};
        };
        screen_->movePointer(point(from));
        screen_->pressButton(1);
        screen_->movePointer(point(to));
        screen_->releaseButton(1);
    }

    void settle() {
        RunUntil(*screen_, screen_->monotonicMicros(), [this] { app_->HandleMessage(); });
    }

    display::WindowId surface() { return GetWindowSurface(dialog_->Handle()); }
    display::Rect boxRect() const {
        const TSpinEdit& box = *dialog_->spnValue;
        return display::Rect{box.Left, box.Top, box.Width, box.Height};
    }
    int textLeft() const { return boxRect().x + SpinBoxBorder; }
    int room() const {
        const display::Rect box = boxRect();
        return SpinArrowRect({box.width, box.height}, SpinArrow::Up).x - 2 - SpinBoxBorder;
    }
    int width(std::string_view text) { return screen_->textExtent(dialog_->Font.Spec(), text).width; }

    // The one column of the text area, or of the gap before the arrows, in the caret's colour.
    int caretColumn() {
        const display::Image& pixels = screen_->pixels(surface());
        const display::Color caret = ColorToRGB(clWindowText);
        const int y = boxRect().y + SpinBoxBorder + 3;
        int found = -1;
        for (int x = textLeft(); x <= textLeft() + room() + 1; ++x) {
            if (pixels.at(x, y) != caret) continue;
            FuzzCheck(found < 0, "the caret is drawn twice");
            found = x - textLeft();
        }
        FuzzCheck(found >= 0, "the box has the focus but shows no caret");
        return found;
    }

    // The box shows a piece of its text that holds the caret, and no more
    // text would fit beside that piece. The caret is at one end of the selection.
    void checkView(const std::string& text, const std::string& shown, int caretX) {
        const TSpinEdit& box = *dialog_->spnValue;
        const char* broken = viewFault(text, shown, caretX, box.SelStart());
        if (broken && box.SelLength() > 0) broken = viewFault(text, shown, caretX, box.SelStart() + box.SelLength());
        FuzzCheck(broken == nullptr, broken ? broken : "");
    }

    // What is wrong with the view if the caret is at `caret`, or nothing.
    const char* viewFault(const std::string& text, const std::string& shown, int caretX, std::size_t caret) {
        std::size_t first = caret;
        while (first > 0 && width(std::string_view(text).substr(first, caret - first)) < caretX) --first;
        if (width(std::string_view(text).substr(first, caret - first)) != caretX)
            return "the caret is not where its text ends";
        if (text.compare(first, shown.size(), shown) != 0) return "the box shows something other than its text";
        if (width(text) <= room() && (first != 0 || shown != text)) return "a text that fits is not shown whole";
        const std::size_t end = first + shown.size();
        if (end < text.size()) {
            if (width(std::string_view(text).substr(first, NextCharacter(text, end) - first)) <= room())
                return "the box shows less text than fits";
        } else if (first > 0) {
            if (width(std::string_view(text).substr(PreviousCharacter(text, first))) <= room())
                return "the end of the text leaves room unused";
        }
        return nullptr;
    }

    display::HeadlessDisplay* screen_;
    std::unique_ptr<TApplication> app_;
    TFuzzDlg* dialog_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Script script(data, size);
    Session session;
    while (!script.done()) {
        session.act(script);
        session.check();
    }
    return 0;
}
