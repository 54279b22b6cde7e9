// Building forms from their layouts: properties, components, published
// fields and methods, and the errors of a layout that a form cannot take.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "HeadlessFixture.h"
#include "TLoggingForm.h"
#include "forms/TBitBtn.h"
#include "forms/TLabel.h"
#include "support/ErrorOf.h"

namespace {

constexpr char kUnknownProperty[] = "object Frm: TFrm\n  Foo = 1\nend\n";
constexpr char kUnknownChildProperty[] = "object Frm: TFrm\n  object tmrTick: TTimer\n    Foo = 1\n  end\nend\n";
constexpr char kUnknownClass[] = "object Frm: TFrm\n  object x: TFoo\n  end\nend\n";
constexpr char kUnknownMethod[] = "object Frm: TFrm\n  OnShow = Nowhere\nend\n";
constexpr char kWrongKind[] = "object Frm: TFrm\n  ClientWidth = 'wide'\nend\n";
constexpr char kBadLine[] = "object Frm: TFrm\n  Caption = 'x\nend\n";

class FormReaderTest : public HeadlessFixture {};

TEST_F(FormReaderTest, ALayoutAFormCannotTakeIsRejectedWithAClearMessage) {
    const struct {
        std::function<void()> build;
        const char* error;
    } cases[] = {
        {[] { TTestForm<kUnknownProperty> form(nullptr); }, "Error reading Frm.Foo: Property Foo does not exist"},
        {[] { TTestForm<kUnknownChildProperty> form(nullptr); },
         "Error reading tmrTick.Foo: Property Foo does not exist"},
        {[] { TTestForm<kUnknownClass> form(nullptr); }, "Class TFoo not found"},
        {[] { TTestForm<kUnknownMethod> form(nullptr); }, "Error reading Frm: method Nowhere not found"},
        {[] { TTestForm<kWrongKind> form(nullptr); }, "Error reading form layout at line 2: expected a whole number"},
        {[] { TTestForm<kBadLine> form(nullptr); }, "Error reading form layout at line 2: unterminated string"},
    };
    // Comparing the whole message fixes both its wording and which component it names, for example
    // tmrTick rather than Frm for the child's property.
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.build), c.error);
}

// A form built from any layout text, with no published fields or methods.
class TPlainForm : public TForm {
public:
    // Publishes nothing, so a method reference or a named field in the layout has nothing to bind
    // to.
    explicit TPlainForm(std::string_view layout) : TForm(nullptr) { LoadLayout(layout); }
};

// A form with a published field for a label.
class TFieldForm : public TForm {
public:
    TLabel* lblName = nullptr;
    explicit TFieldForm(std::string_view layout) : TForm(nullptr) {
        // The field is published before LoadLayout, so the reader can set it while it builds the
        // lblName component.
        PublishField("lblName", lblName);
        LoadLayout(layout);
    }
};

TEST_F(FormReaderTest, APublishedFieldPointsAtItsComponentOfTheRightClassOnly) {
    // Two labels with lblName second. The field must take the one whose name matches, not the
    // first of its class, and the form must own it.
    TFieldForm form("object Frm: TFrm\n  object other: TLabel\n  end\n  object lblName: TLabel\n  end\nend\n");
    ASSERT_EQ(form.Controls().size(), 2u);
    EXPECT_EQ(form.lblName, form.Controls()[1]);
    EXPECT_EQ(form.lblName->Owner(), &form);

    // A component named like the field but of another class is rejected, not stored in the TLabel
    // pointer.
    EXPECT_EQ(ErrorOf([] { TFieldForm wrong("object Frm: TFrm\n  object lblName: TTimer\n  end\nend\n"); }),
              "Error reading Frm: lblName is not a TTimer");
}

TEST_F(FormReaderTest, NamedValuesAndSetsAreRead) {
    TPlainForm form(R"(object Frm: TFrm
  BorderIcons = [biSystemMenu, biMaximize]
  BorderStyle = bsDialog
  FormStyle = fsStayOnTop
  Position = poScreenCenter
  Color = clTeal
  Font.Color = 255
  Font.Style = [fsBold, fsUnderline]
  object lbl: TLabel
    Alignment = taCenter
  end
  object btn: TBitBtn
    Kind = bkCancel
  end
end
)");
    // Sets read as bit masks OR-ed together. The plain number 255 given for Font.Color equals
    // clRed.
    EXPECT_EQ(form.BorderIcons, unsigned{biSystemMenu | biMaximize});
    EXPECT_EQ(form.BorderStyle, bsDialog);
    EXPECT_EQ(form.FormStyle, fsStayOnTop);
    EXPECT_EQ(form.Position, poScreenCenter);
    EXPECT_EQ(form.Color, clTeal);
    EXPECT_EQ(form.Font.Color, clRed);
    EXPECT_EQ(form.Font.Style, unsigned{fsBold | fsUnderline});
    ASSERT_EQ(form.Controls().size(), 2u);
    EXPECT_EQ(dynamic_cast<TLabel&>(*form.Controls()[0]).Alignment, taCenter);
    const auto& button = dynamic_cast<TBitBtn&>(*form.Controls()[1]);
    // Kind = bkCancel alone gives the button its Caption and sets Cancel.
    EXPECT_EQ(button.Caption, "Cancel");
    EXPECT_TRUE(button.Cancel);
}

TEST_F(FormReaderTest, AValueAPropertyCannotTakeIsRejectedWithAClearMessage) {
    // A name outside an enumeration gives "Invalid property value". A value of the wrong kind,
    // such as a number for an identifier or a bare name for a set, is a parse error with its line.
    // A form refuses Visible, a TLabel cannot hold children, and an Interval of 65536 is refused.
    const struct {
        const char* property;
        const char* error;
    } cases[] = {
        {"BorderStyle = bsRound", "Invalid property value: bsRound"},
        {"BorderStyle = 2", "Error reading form layout at line 2: expected an identifier"},
        {"BorderIcons = [biSystemMenu, biClose]", "Invalid property value: biClose"},
        {"BorderIcons = biSystemMenu", "Error reading form layout at line 2: expected a set"},
        {"FormStyle = fsMDIChild", "Invalid property value: fsMDIChild"},
        {"Position = poCentre", "Invalid property value: poCentre"},
        {"Color = clPink", "Invalid property value: clPink is not a colour"},
        {"Font.Style = [fsBold, fsShadow]", "Invalid property value: fsShadow is not a font style"},
        {"Font.Size = 9", "Error reading Frm.Font.Size: Property Font.Size does not exist"},
        {"Visible = True", "Error reading Frm: a form is created hidden"},
        {"object lbl: TLabel\n    Alignment = taJustify\n  end", "Invalid property value: taJustify"},
        {"object btn: TBitBtn\n    Kind = bkHelp\n  end", "Invalid property value: bkHelp"},
        {"object btn: TBitBtn\n    Font.Size = 9\n  end",
         "Error reading btn.Font.Size: Property Font.Size does not exist"},
        {"object tmr: TTimer\n    Interval = 65536\n  end", "Invalid property value: Interval 65536"},
        {"object lbl: TLabel\n    object inner: TLabel\n    end\n  end",
         "Error reading lbl: it cannot hold other components"},
    };
    for (const auto& c : cases) {
        const std::string layout = std::string("object Frm: TFrm\n  ") + c.property + "\nend\n";
        EXPECT_EQ(ErrorOf([&] { TPlainForm form(layout); }), c.error) << c.property;
    }
}

}  // namespace
