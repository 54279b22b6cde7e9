// The settings dialog as its embedded layout builds it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "HeadlessFixture.h"
#include "forms/Layout.h"
#include "forms/TApplication.h"
#include "saver/Scrn.h"
#include "settings/Cfg.h"
#include "support/SettingsFolder.h"
#include "support/TempFolder.h"

// The layout text of the settings dialog is read with its explicit size as a string_view, so no
// terminator is relied on.
extern const unsigned char CfgFrmLayout[];
extern const std::size_t CfgFrmLayout_size;

namespace {

// Searches only direct children and throws with the name, so a missing control fails the test by
// name.
const LayoutObject& child(const LayoutObject& form, std::string_view name) {
    for (const LayoutObject& c : form.children)
        if (c.name == name) return c;
    throw std::runtime_error("no " + std::string(name));
}

// Returns the value of the first property with that name, or throws naming it.
const LayoutValue& property(const LayoutObject& object, std::string_view name) {
    for (const LayoutProperty& p : object.properties)
        if (p.name == name) return p.value;
    throw std::runtime_error("no " + std::string(name));
}

// The top byte is cast before the shift by 24 so that it cannot overflow int.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

// Glyph.Data holds a 4-byte length and then the bitmap file, so its size is 4 + 376 and the length
// reads 376.
TEST(CfgLayoutTest, ThePreviewGlyphIsTheLengthThenThe376ByteBitmapFile) {
    const LayoutObject form =
        ParseLayout(std::string_view(reinterpret_cast<const char*>(CfgFrmLayout), CfgFrmLayout_size));
    const std::vector<std::uint8_t>& data = property(child(form, "btnTest"), "Glyph.Data").asBinary();
    ASSERT_EQ(data.size(), 4u + 376u);
    EXPECT_EQ(le32(data, 0), 376u);
    const std::size_t file = 4;
    EXPECT_EQ(data[file], 'B');
    EXPECT_EQ(data[file + 1], 'M');
    EXPECT_EQ(le32(data, file + 2), 376u);
    EXPECT_EQ(le32(data, file + 6), 0u);     // the two reserved words
    EXPECT_EQ(le32(data, file + 10), 118u);  // where the pixel rows start
    // The info header follows the 14-byte file header; its first three fields are the header size
    // 40, the width 32 and the height 16.
    const std::size_t info = file + 14;
    const std::uint32_t header[] = {40, 32, 16};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(le32(data, info + 4 * i), header[i]);
    EXPECT_EQ(le16(data, info + 12), 1);                    // planes
    EXPECT_EQ(le16(data, info + 14), 4);                    // bits per pixel
    const std::uint32_t rest[] = {0, 0, 2834, 2834, 0, 0};  // compression, image size, resolution, colours
    for (int i = 0; i < 6; ++i) EXPECT_EQ(le32(data, info + 16 + 4 * i), rest[i]);
    // Blue, green, red and 0 for black, maroon, green, olive, navy, purple, teal,
    // dark grey, light grey, red, lime, yellow, blue, fuchsia, aqua, white.
    const std::uint8_t palette[16][3] = {{0, 0, 0},       {0, 0, 128},   {0, 128, 0},   {0, 128, 128},
                                         {128, 0, 0},     {128, 0, 128}, {128, 128, 0}, {127, 127, 127},
                                         {191, 191, 191}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
                                         {255, 0, 0},     {255, 0, 255}, {255, 255, 0}, {255, 255, 255}};
    for (int i = 0; i < 16; ++i) {
        // Palette entries start right after the 40-byte info header, 4 bytes each, in blue, green,
        // red, zero order.
        const std::size_t at = info + 40 + 4 * i;
        const std::vector<std::uint8_t> entry(data.begin() + at, data.begin() + at + 4);
        EXPECT_EQ(entry, (std::vector<std::uint8_t>{palette[i][0], palette[i][1], palette[i][2], 0})) << "entry " << i;
    }
    // The first pixel row stored is the bottom one; its first pixel is olive, colour 3.
    EXPECT_EQ(data[file + 118] >> 4, 3);
    // Bytes 374 and 375 of the file follow the 256 pixel bytes and must be zero padding.
    EXPECT_EQ(data[file + 374], 0);
    EXPECT_EQ(data[file + 375], 0);
}

// settingsFolder is declared before settings, so the folder exists before the scope is built from
// its path and is removed only after that scope ends.
class CfgTest : public HeadlessFixture {
protected:
    TempFolder settingsFolder{"cfg"};  // empty: no stored speed
    ScopedSettingsFolder settings{settingsFolder.path()};
};

TEST_F(CfgTest, TheDialogIsBuiltWithEveryControlOfItsLayout) {
    TApplication app("vorlanta");
    // CreateForm fills the global CfgFrm, which every later check reads.
    Application->CreateForm(CfgFrm);
    EXPECT_EQ(CfgFrm->Caption, "Vorlanta Settings");
    EXPECT_EQ(CfgFrm->ClientWidth(), 216);
    EXPECT_EQ(CfgFrm->ClientHeight(), 95);
    EXPECT_EQ(CfgFrm->BorderStyle, bsDialog);
    EXPECT_EQ(CfgFrm->Position, poScreenCenter);
    EXPECT_EQ(CfgFrm->Label3->Caption, "Speed:");
    EXPECT_EQ(CfgFrm->Label3->Alignment, taRightJustify);
    EXPECT_EQ(CfgFrm->spnSpeed->Text, "10") << "no settings file: the designed value";
    EXPECT_EQ(CfgFrm->btnOK->Caption, "OK");
    EXPECT_TRUE(CfgFrm->btnOK->Default);
    EXPECT_EQ(CfgFrm->btnCancel->Caption, "Cancel");
    EXPECT_TRUE(CfgFrm->btnCancel->Cancel);
    EXPECT_EQ(CfgFrm->btnTest->Caption, "Preview");
    EXPECT_EQ(CfgFrm->btnTest->NumGlyphs, 2);
    EXPECT_EQ(CfgFrm->btnTest->Glyph.width, 32);
    EXPECT_EQ(CfgFrm->btnTest->Glyph.at(0, 15), 0x008080u) << "olive, the transparent colour";
    // Each rectangle is x, y, width and height, matched by position with the five controls below.
    const display::Rect bounds[] = {
        {13, 11, 45, 16}, {68, 8, 45, 26}, {8, 48, 97, 41}, {120, 8, 89, 25}, {112, 48, 97, 41}};
    const TControl* controls[] = {CfgFrm->Label3, CfgFrm->spnSpeed, CfgFrm->btnOK, CfgFrm->btnCancel, CfgFrm->btnTest};
    // The control's name is streamed with a failing bound, so the output shows which control is
    // wrong.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(controls[i]->BoundsRect(), bounds[i]) << controls[i]->Name;
    EXPECT_EQ(CfgFrm->spnSpeed->TabOrder, 0);
    EXPECT_EQ(CfgFrm->btnTest->TabOrder, 3);
}
