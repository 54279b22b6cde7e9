#include "forms/TBitBtn.h"

#include <cstring>
#include <span>

#include "forms/Bitmap.h"
#include "forms/Exception.h"
#include "forms/TApplication.h"

TBitBtn::TBitBtn(TComponent* owner) : TControl(owner) { TabStop = true; }

void TBitBtn::SetKind(TBitBtnKind kind) {
    Kind = kind;
    if (kind == bkOK) {
        Caption = "OK";
        Default = true;
    } else if (kind == bkCancel) {
        Caption = "Cancel";
        Cancel = true;
    }
}

void TBitBtn::Click() { CallEventHandler(OnClick, this); }

// A glyph is stored as a 32-bit little-endian length followed by a bitmap file.
static display::Image readGlyph(const std::vector<std::uint8_t>& data) {
    if (data.size() < 4) throw Exception("Bitmap image is not valid");
    std::uint32_t length = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<std::uint32_t>(data[3]) << 24);
    if (length != data.size() - 4) throw Exception("Bitmap image is not valid");
    return ReadBitmapFile(std::span<const std::uint8_t>(data).subspan(4));
}

void TBitBtn::SetProperty(const std::string& name, const LayoutValue& value) {
    if (name == "Caption") {
        Caption = value.asString();
    } else if (name == "Kind") {
        const std::string& k = value.asIdentifier();
        if (k == "bkOK") SetKind(bkOK);
        else if (k == "bkCancel") SetKind(bkCancel);
        else if (k == "bkCustom") SetKind(bkCustom);
        else throw Exception("Invalid property value: " + k);
    } else if (name == "Glyph.Data") {
        Glyph = readGlyph(value.asBinary());
    } else if (name == "NumGlyphs") {
        NumGlyphs = value.asInteger();
    } else if (name == "Default") {
        Default = value.asBoolean();
    } else if (name == "Cancel") {
        Cancel = value.asBoolean();
    } else if (name == "OnClick") {
        OnClick = EventHandler(value);
    } else {
        TControl::SetProperty(name, value);
    }
}
