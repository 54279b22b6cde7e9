/*
 * Tests TBitBtn drawing and input on DialogFixture's dialog, which holds btnOK, btnCancel, btnTest
 * (captioned Preview) and spnValue. After each Settle the tests read pixels and drawn text from
 * the headless screen. The helpers sample the outer pixel and the next one in, halfway down a
 * button's left side, to tell apart the default frame, the raised edge and the sunken look.
 * CaptionAt finds where a caption was last drawn. The tests cover stock kinds, the default frame
 * following focus, transparent glyphs, layout, the pressed look, mouse and space clicks, and the
 * dotted focus rectangle.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "forms/TBitBtn.h"

namespace dialog_test {
namespace {

class TBitBtnTest : public DialogFixture {
protected:
    // Scans the Left, Top, Width, Height rectangle with Pixel into a set, so a colour counts once
    // however many pixels use it.
    std::set<display::Color> ColoursIn(const TControl* c) {
        std::set<display::Color> colours;
        for (int y = c->Top; y < c->Top + c->Height; ++y)
            for (int x = c->Left; x < c->Left + c->Width; ++x) colours.insert(Pixel(x, y));
        return colours;
    }
    // The outermost pixel in the middle of the left side: the default frame's
    // black, or the raised edge's white.
    display::Color LeftEdge(const TControl* c) { return Pixel(c->Left, c->Top + c->Height / 2); }
    // One pixel further in: white just inside the default frame, the face colour on an unframed
    // button, dark grey while pressed.
    display::Color InsideLeftEdge(const TControl* c) { return Pixel(c->Left + 1, c->Top + c->Height / 2); }
    // Where the caption was last drawn.
    display::Point CaptionAt(const std::string& caption) {
        // Walks the drawn texts from newest to oldest, so after a redraw the latest position wins.
        for (auto it = screen->texts().rbegin(); it != screen->texts().rend(); ++it)
            if (it->text == caption) return it->at;
        ADD_FAILURE() << caption << " was not drawn";
        return {};
    }
};

constexpr display::Color black = 0x000000;
constexpr display::Color white = 0xFFFFFF;
constexpr display::Color darkGrey = 0x808080;

// Both stock glyphs are 36 by 18 with NumGlyphs 2, that is two 18 by 18 images side by side. OK's
// and Cancel's pixels differ.
TEST_F(TBitBtnTest, KindGivesCaptionRoleAndStockGlyph) {
    struct Case {
        TBitBtn* button;
        const char* caption;
        bool isDefault;
        bool isCancel;
    };
    for (const Case& c : {Case{dialog->btnOK, "OK", true, false}, Case{dialog->btnCancel, "Cancel", false, true}}) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(c.button->Caption, c.caption);
        EXPECT_EQ(c.button->Default, c.isDefault);
        EXPECT_EQ(c.button->Cancel, c.isCancel);
        EXPECT_EQ(c.button->NumGlyphs, 2);
        EXPECT_EQ(c.button->Glyph.width, 36);
        EXPECT_EQ(c.button->Glyph.height, 18);
    }
    EXPECT_NE(dialog->btnOK->Glyph.pixels, dialog->btnCancel->Glyph.pixels);
    EXPECT_FALSE(dialog->btnTest->Default || dialog->btnTest->Cancel);
}

// Focusing any button gives it the default frame, and focusing spnValue hands the frame back to
// OK. A framed button reads black outside and white inside; an unframed one reads white outside
// and face colour inside.
TEST_F(TBitBtnTest, DefaultFrameFollowsTheFocusedButtonAndReturnsToOk) {
    TBitBtn* const buttons[] = {dialog->btnOK, dialog->btnCancel, dialog->btnTest};
    struct Case {
        TControl* focus;
        TBitBtn* framed;
    };
    const std::vector<Case> cases = {
        {dialog->btnCancel, dialog->btnCancel},
        {dialog->btnTest, dialog->btnTest},
        {dialog->spnValue, dialog->btnOK},
        {dialog->btnOK, dialog->btnOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus->Name);
        dialog->SetActiveControl(c.focus);
        Settle();
        for (TBitBtn* button : buttons) {
            SCOPED_TRACE(button->Name);
            EXPECT_EQ(button->IsActiveDefault(), button == c.framed);
            EXPECT_EQ(LeftEdge(button), button == c.framed ? black : white);
            EXPECT_EQ(InsideLeftEdge(button), button == c.framed ? white : ColorToRGB(clBtnFace));
        }
    }
}

TEST_F(TBitBtnTest, GlyphIsDrawnWithoutItsTransparentColour) {
    const display::Image& stock = dialog->btnOK->Glyph;
    // The bottom-left pixel of the stock glyph is its ground, and it must not appear anywhere on
    // the button.
    const display::Color ground = stock.at(0, stock.height - 1);
    const std::set<display::Color> okColours = ColoursIn(dialog->btnOK);
    EXPECT_EQ(okColours.count(ground), 0u) << "the stock glyph's ground";
    for (int y = 0; y < stock.height; ++y) {
        // x stops at the height because the first image is 18 by 18 square, and only that image is
        // drawn while the button is enabled.
        for (int x = 0; x < stock.height; ++x) {
            if (stock.at(x, y) == ground) continue;
            EXPECT_EQ(okColours.count(stock.at(x, y)), 1u) << "the stock glyph at " << x << "," << y;
        }
    }

    // The counts show olive as btnTest's ground, red only in its first image and blue only in its
    // second.
    const std::set<display::Color> enabled = ColoursIn(dialog->btnTest);
    EXPECT_EQ(enabled.count(olive), 0u);
    EXPECT_EQ(enabled.count(red), 1u);
    EXPECT_EQ(enabled.count(blue), 0u);

    dialog->btnTest->Enabled = false;
    dialog->Invalidate();
    Settle();
    const std::set<display::Color> disabled = ColoursIn(dialog->btnTest);
    EXPECT_EQ(disabled.count(olive), 0u);
    EXPECT_EQ(disabled.count(red), 0u);
    EXPECT_EQ(disabled.count(blue), 1u) << "the second image stands for the disabled button";
}

// Glyph, 4 pixels, caption: the pair centred in the button.
TEST_F(TBitBtnTest, GlyphSitsLeftOfTheCaptionAndThePairIsCentred) {
    const TBitBtn* b = dialog->btnTest;
    const display::Size text = screen->textExtent(dialog->Font.Spec(), "Preview");
    // For example, a button 100 wide with a 50-pixel caption gives a 70-pixel pair. The glyph
    // starts 15 pixels in and the caption starts 20 pixels after the glyph.
    const int left = b->Left + (b->Width - (16 + 4 + text.width)) / 2;
    EXPECT_EQ(CaptionAt("Preview").x, left + 16 + 4);
    // The glyph's red square starts at glyph column 4, so column 3 is ground and shows the face
    // colour.
    EXPECT_EQ(Pixel(left + 4, b->Top + b->Height / 2), red) << "the square starts 4 pixels into the glyph";
    EXPECT_EQ(Pixel(left + 3, b->Top + b->Height / 2), ColorToRGB(clBtnFace));
}

// Pressing sinks the button: dark grey inside and the caption drawn one pixel to the right. Moving
// off restores the raised look while the button is still held, and moving back sinks it again.
TEST_F(TBitBtnTest, HeldButtonLooksPressedOnlyWhileThePointerIsOverIt) {
    const TBitBtn* b = dialog->btnTest;
    const int x = CaptionAt("Preview").x;
    MoveTo(Centre(b));
    Press();
    EXPECT_EQ(InsideLeftEdge(b), darkGrey) << "sunken inside the default frame";
    EXPECT_EQ(CaptionAt("Preview").x, x + 1);
    MoveTo(display::Point{b->Left - 5, b->Top});
    EXPECT_EQ(InsideLeftEdge(b), white);
    EXPECT_EQ(CaptionAt("Preview").x, x);
    MoveTo(Centre(b));
    EXPECT_EQ(InsideLeftEdge(b), darkGrey);
}

// A click comes only on release over the button, at any pixel including its corner. The press
// alone takes the focus, and every case ends raised. The logged click carries the box's value, 10.
TEST_F(TBitBtnTest, MouseClicksWhenReleasedOverTheButton) {
    struct Case {
        const char* what;
        display::Point release;
        std::vector<std::string> clicks;
    };
    const TBitBtn* b = dialog->btnCancel;
    const std::vector<Case> cases = {
        {"released over it", Centre(b), {"Cancel 10"}},
        {"released over its corner", display::Point{b->Left + b->Width - 1, b->Top}, {"Cancel 10"}},
        {"released beside it", display::Point{b->Left - 1, b->Top}, {}},
        {"released over another button", Centre(dialog->btnOK), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialog->clicks.clear();
        MoveTo(Centre(b));
        Press();
        EXPECT_EQ(dialog->ActiveControl(), b) << "the press takes the focus";
        EXPECT_TRUE(dialog->clicks.empty()) << "no click before the release";
        MoveTo(c.release);
        Release();
        EXPECT_EQ(dialog->clicks, c.clicks);
        EXPECT_EQ(InsideLeftEdge(b), white);
    }
}

// Two tabs bring the focus to Cancel. Space down sinks it without clicking; the click comes on
// Space up.
TEST_F(TBitBtnTest, SpaceClicksTheFocusedButtonWhenReleased) {
    Tab();
    Tab();
    ASSERT_EQ(dialog->ActiveControl(), dialog->btnCancel);
    screen->pressKey(display::vk::Space, display::Modifiers{}, U' ');
    Settle();
    EXPECT_TRUE(dialog->clicks.empty());
    EXPECT_EQ(InsideLeftEdge(dialog->btnCancel), darkGrey);
    screen->releaseKey(display::vk::Space);
    Settle();
    EXPECT_EQ(dialog->clicks, std::vector<std::string>{"Cancel 10"});
}

// Pressing OK takes the focus from the box, which turns 25 into 10 before the release clicks, so
// the click sees 10.
TEST_F(TBitBtnTest, PressOnOkLeavesTheBoxClampedBeforeTheClick) {
    Type("25");
    MoveTo(Centre(dialog->btnOK));
    Press();
    EXPECT_EQ(dialog->spnValue->Text, "10");
    Release();
    EXPECT_EQ(dialog->clicks, std::vector<std::string>{"OK 10"});
}

// OK wears the default frame both while the box has the focus and while it
// has the focus itself, so what changes between the two is the focus rectangle.
TEST_F(TBitBtnTest, FocusRectangleIsDottedInsideTheFocusedButtonWhileTheDialogIsActive) {
    const TBitBtn* ok = dialog->btnOK;
    auto pixelsOf = [&] {
        std::vector<display::Color> pixels;
        for (int y = ok->Top; y < ok->Top + ok->Height; ++y)
            for (int x = ok->Left; x < ok->Left + ok->Width; ++x) pixels.push_back(Pixel(x, y));
        return pixels;
    };
    const std::vector<display::Color> unfocused = pixelsOf();
    Tab();
    const std::vector<display::Color> focused = pixelsOf();
    int dots = 0;
    for (std::size_t i = 0; i < focused.size(); ++i) {
        if (focused[i] == unfocused[i]) continue;
        // Pixels were stored row by row, so index i maps back to column i mod Width and row i div
        // Width.
        const int x = static_cast<int>(i) % ok->Width, y = static_cast<int>(i) / ok->Width;
        SCOPED_TRACE(testing::Message() << "at " << x << "," << y);
        EXPECT_EQ(focused[i], black);
        EXPECT_TRUE(x >= 3 && y >= 3 && x < ok->Width - 3 && y < ok->Height - 3) << "inside the border";
        ++dots;
    }
    EXPECT_GT(dots, 20);

    SetActiveWindow(0);
    Settle();
    EXPECT_EQ(pixelsOf(), unfocused) << "an inactive dialog shows no focus";
}

}  // namespace
}  // namespace dialog_test
