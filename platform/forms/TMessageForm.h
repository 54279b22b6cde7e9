// The error box: a stop sign, the text beside it and an OK button below,
// built from the same controls as every other form and shown modally.
#pragma once

#include <string_view>
#include <vector>

#include "forms/TForm.h"
#include "winapi/Types.h"

class TBitBtn;
class TImage;
class TLabel;

class TMessageForm : public TForm {
public:
    TMessageForm(std::string_view caption, std::string_view text);

    bool IsDialogKey(const MSG& msg) override;

private:
    void Arrange(TImage& icon, const std::vector<TLabel*>& lines, TBitBtn& ok, int margin);
    void OKClick(TObject* sender);
};

// The text's lines, split at line feeds (a carriage return before one is dropped).
std::vector<std::string_view> LinesOf(std::string_view text);

// MessageBox as the form library draws it: shows a TMessageForm modally.
int MessageBoxForm(HWND owner, std::string_view text, std::string_view caption, UINT type);
