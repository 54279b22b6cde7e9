#include "forms/TMessageForm.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "forms/Bitmap.h"
#include "forms/Scaling.h"
#include "forms/TBitBtn.h"
#include "forms/TImage.h"
#include "forms/TLabel.h"
#include "winapi/MessageBox.h"
#include "winapi/Messages.h"

extern const unsigned char Stop_bmp[];
extern const std::size_t Stop_bmp_size;

namespace {

// As designed for 96 pixels per inch.
constexpr int Margin = 16;
constexpr display::Size ButtonSize{88, 26};

const display::Image& StopSign() {
    static const display::Image stop = ReadBitmapFile(std::span<const std::uint8_t>(Stop_bmp, Stop_bmp_size));
    return stop;
}

}  // namespace

std::vector<std::string_view> LinesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 1);
    }
}

// The parts are sized for the screen first and the text measured in the font
// it is drawn in, so that no text outgrows its place on a screen of high resolution.
TMessageForm::TMessageForm(std::string_view caption, std::string_view text) : TForm(nullptr) {
    const TScaleRatio scale = ScreenScale();
    Caption = caption;
    BorderStyle = bsDialog;
    BorderIcons = biSystemMenu;
    Position = poScreenCenter;
    Color = clWindow;
    Font.Style = fsBold;
    Font.Height = scale(Font.Height);

    auto* icon = new TImage(this);
    const display::Image& stop = StopSign();
    icon->Picture = StretchImage(stop, scale(stop.width), scale(stop.height));
    icon->Transparent = true;
    icon->Width = icon->Picture.width;
    icon->Height = icon->Picture.height;
    InsertControl(icon);

    std::vector<TLabel*> labels;
    for (std::string_view line : LinesOf(text)) {
        auto* label = new TLabel(this);
        label->Caption = line;
        label->Width = Canvas()->TextExtent(line, Font).width;
        label->Height = Canvas()->TextExtent(line, Font).height;
        InsertControl(label);
        labels.push_back(label);
    }

    auto* ok = new TBitBtn(this);
    ok->Caption = "OK";
    ok->Default = true;
    ok->Cancel = true;
    ok->TabOrder = 0;
    ok->Width = scale(ButtonSize.width);
    ok->Height = scale(ButtonSize.height);
    ok->OnClick = TNotifyEvent::bind<&TMessageForm::OKClick>(this);
    InsertControl(ok);

    Arrange(*icon, labels, *ok, scale(Margin));
}

// The icon at the left, the lines beside it, the two centred on each other;
// the button centred below; the margin all round and between the parts.
void TMessageForm::Arrange(TImage& icon, const std::vector<TLabel*>& lines, TBitBtn& ok, int margin) {
    int textWidth = 0;
    int textHeight = 0;
    for (const TLabel* line : lines) {
        textWidth = std::max(textWidth, line->Width);
        textHeight += line->Height;
    }
    const int top = std::max(icon.Height, textHeight);
    icon.Left = margin;
    icon.Top = margin + (top - icon.Height) / 2;
    int y = margin + (top - textHeight) / 2;
    for (TLabel* line : lines) {
        line->Left = margin + icon.Width + margin;
        line->Top = y;
        y += line->Height;
    }
    const int width = std::max(margin + icon.Width + margin + textWidth + margin, margin + ok.Width + margin);
    ok.Left = (width - ok.Width) / 2;
    ok.Top = margin + top + margin;
    SetClientSize(width, ok.Top + ok.Height + margin);
}

void TMessageForm::OKClick(TObject*) { ModalResult = mrOk; }

// Only a fresh press answers the box: a key held down since before it came
// up (the Enter that caused the error, repeating) must not dismiss it unread.
bool TMessageForm::IsDialogKey(const MSG& msg) {
    if (msg.message == WM_KEYDOWN && (static_cast<DWORD>(msg.lParam) & KF_REPEAT) != 0) return true;
    return TForm::IsDialogKey(msg);
}

int MessageBoxForm(HWND, std::string_view text, std::string_view caption, UINT) {
    TMessageForm box(caption, text);
    box.ShowModal();
    return IDOK;
}
