// A small dialog shown and active on the in-memory display: a label, a number
// box and three bitmap buttons laid out as a settings dialog lays them out, with
// handlers that write down each click together with the box's text at that
// moment. The fixture drives it with keys and the mouse on the virtual clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "HeadlessFixture.h"
#include "display/Keys.h"
#include "forms/TApplication.h"
#include "forms/TBitBtn.h"
#include "forms/TForm.h"
#include "forms/TLabel.h"
#include "forms/TSpinEdit.h"
#include "support/RunUntil.h"
#include "winapi/Window.h"

namespace dialog_test {

constexpr display::Color olive = 0x008080;
constexpr display::Color red = 0x0000FF;
constexpr display::Color blue = 0xFF0000;

// Two 16 x 16 images on an olive ground: a red square for the enabled button,
// a blue one for the disabled button.
inline display::Image TwoSquares() {
    display::Image image{32, 16, std::vector<display::Color>(32 * 16, olive)};
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x) {
            image.pixels[static_cast<std::size_t>(y) * 32 + x] = red;
            image.pixels[static_cast<std::size_t>(y) * 32 + x + 16] = blue;
        }
    return image;
}

// A layout's Glyph.Data: a 32-bit length, then a 24-bit bottom-up bitmap file.
inline std::string GlyphData(const display::Image& image) {
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t fileSize = 54 + rowBytes * static_cast<std::uint32_t>(image.height);
    std::vector<std::uint8_t> bytes;
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    put(fileSize, 4);
    put('B' | 'M' << 8, 2);
    put(fileSize, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(image.width), 4);
    put(static_cast<std::uint32_t>(image.height), 4);
    put(1, 2);
    put(24, 2);
    for (int i = 0; i < 6; ++i) put(0, 4);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const display::Color c = image.at(x, y);
            put(c >> 16 & 0xFF, 1);
            put(c >> 8 & 0xFF, 1);
            put(c & 0xFF, 1);
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(image.width) * 3; pad < rowBytes; ++pad) put(0, 1);
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string hex = "{";
    for (std::uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex + "}";
}

// Cancel comes before OK in creation order, so only TabOrder can put OK first.
inline std::string DialogLayout() {
    return R"(object TestDlg: TTestDlg
  Left = 100
  Top = 80
  BorderIcons = [biSystemMenu]
  BorderStyle = bsDialog
  Caption = 'Test Settings'
  ClientHeight = 95
  ClientWidth = 216
  Font.Height = -13
  Font.Name = 'System'
  OnActivate = FormActivate
  object lblValue: TLabel
    Left = 13
    Top = 11
    Width = 45
    Height = 16
    Alignment = taRightJustify
    Caption = 'Value:'
  end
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
  object btnCancel: TBitBtn
    Left = 120
    Top = 8
    Width = 89
    Height = 25
    TabOrder = 2
    OnClick = btnCancelClick
    Kind = bkCancel
  end
  object btnOK: TBitBtn
    Left = 8
    Top = 48
    Width = 97
    Height = 41
    TabOrder = 1
    OnClick = btnOKClick
    Kind = bkOK
  end
  object btnTest: TBitBtn
    Left = 112
    Top = 48
    Width = 97
    Height = 41
    Caption = 'Preview'
    TabOrder = 3
    OnClick = btnTestClick
    Glyph.Data = )" +
           GlyphData(TwoSquares()) + R"(
    NumGlyphs = 2
  end
end
)";
}

class TTestDlg : public TForm {
public:
    TLabel* lblValue = nullptr;
    TSpinEdit* spnValue = nullptr;
    TBitBtn* btnOK = nullptr;
    TBitBtn* btnCancel = nullptr;
    TBitBtn* btnTest = nullptr;
    // "OK 10": the button clicked and the box's text when it was.
    std::vector<std::string> clicks;
    // The focused control's name at each OnActivate.
    std::vector<std::string> activations;

    explicit TTestDlg(TComponent* owner) : TForm(owner) {
        PublishField("lblValue", lblValue);
        PublishField("spnValue", spnValue);
        PublishField("btnOK", btnOK);
        PublishField("btnCancel", btnCancel);
        PublishField("btnTest", btnTest);
        PublishMethod<&TTestDlg::FormActivate>("FormActivate", this);
        PublishMethod<&TTestDlg::btnOKClick>("btnOKClick", this);
        PublishMethod<&TTestDlg::btnCancelClick>("btnCancelClick", this);
        PublishMethod<&TTestDlg::btnTestClick>("btnTestClick", this);
        LoadLayout(DialogLayout());
    }

    void FormActivate(TObject*) { activations.push_back(ActiveControl() ? ActiveControl()->Name : ""); }
    void btnOKClick(TObject*) { clicks.push_back("OK " + spnValue->Text); }
    void btnCancelClick(TObject*) { clicks.push_back("Cancel " + spnValue->Text); }
    void btnTestClick(TObject*) { clicks.push_back("Preview " + spnValue->Text); }
};

class DialogFixture : public HeadlessFixture {
protected:
    DialogFixture() {
        app.CreateForm(dialog);
        dialog->Show();
        Settle();
    }

    // Runs the application's loop until everything due at or before `micros`
    // on the virtual clock has been handled.
    void RunUntil(std::uint64_t micros) {
        ::RunUntil(*screen, micros, [this] { app.HandleMessage(); });
    }
    // Handles everything pending, moving the clock by a microsecond.
    void Settle() { RunUntil(Now()); }
    std::uint64_t Now() { return screen->monotonicMicros(); }

    void Key(unsigned key, char32_t text = 0) {
        screen->typeKey(key, display::Modifiers{}, text);
        Settle();
    }
    // A key pressed while Shift or Ctrl (display::vk::Shift, ::Control) is held.
    void KeyWith(unsigned modifierKey, unsigned key, char32_t text = 0) {
        const display::Modifiers modifier =
            modifierKey == display::vk::Shift ? display::Modifiers::Shift : display::Modifiers::Control;
        screen->pressKey(modifierKey, modifier);
        screen->typeKey(key, modifier, text);
        screen->releaseKey(modifierKey);
        Settle();
    }
    void Tab() { Key(display::vk::Tab, U'\t'); }
    void ShiftTab() { KeyWith(display::vk::Shift, display::vk::Tab, U'\t'); }
    // Characters as the keyboard types them; punctuation comes from a key
    // that is none of the dialog keys.
    void Type(std::string_view text) {
        for (char c : text) {
            unsigned key = 0xBA;
            if (c >= '0' && c <= '9') key = static_cast<unsigned char>(c);
            else if (c >= 'a' && c <= 'z') key = static_cast<unsigned char>(c - 'a' + 'A');
            else if (c >= 'A' && c <= 'Z') key = static_cast<unsigned char>(c);
            Key(key, static_cast<unsigned char>(c));
        }
    }

    // The pointer, in client coordinates of the dialog.
    void MoveTo(display::Point at) {
        const display::Rect bounds = screen->windowBounds(Surface());
        screen->movePointer(display::Point{bounds.x + at.x, bounds.y + at.y});
        Settle();
    }
    void Press() {
        screen->pressButton(1);
        Settle();
    }
    void Release() {
        screen->releaseButton(1);
        Settle();
    }
    void ClickAt(display::Point at) {
        MoveTo(at);
        Press();
        Release();
    }
    static display::Point Centre(const TControl* c) {
        return display::Point{c->Left + c->Width / 2, c->Top + c->Height / 2};
    }
    // A point of the box's arrow, in client coordinates of the dialog.
    display::Point ArrowPoint(SpinArrow arrow) const {
        const TSpinEdit* box = dialog->spnValue;
        const display::Rect r = SpinArrowRect(display::Size{box->Width, box->Height}, arrow);
        return display::Point{box->Left + r.x + r.width / 2, box->Top + r.y + r.height / 2};
    }

    display::WindowId Surface() { return GetWindowSurface(dialog->Handle()); }
    display::Color Pixel(int x, int y) { return screen->pixels(Surface()).at(x, y); }

    TApplication app{"vorlanta"};
    TTestDlg* dialog = nullptr;
};

}  // namespace dialog_test
