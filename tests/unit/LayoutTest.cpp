/*
 * Checks ParseLayout, which reads a textual form layout of nested object ... end blocks into a
 * LayoutObject tree of name, class, ordered properties and children, and the typed accessors on
 * property values. The tests cover a layout using every kind of value, accessor errors that name
 * the value's line, parse errors that name the line they were found on, and a limit on nesting.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "forms/Exception.h"
#include "forms/Layout.h"
#include "support/ErrorOf.h"

namespace {

// Holds one value of each kind: signed numbers with - and +, a string with a doubled quote and #
// codes joined to it, a full and an empty set, an identifier, booleans, a number past the signed
// 32-bit range, and braced binary data across lines in mixed-case hex.
constexpr char kFullLayout[] = R"(object CfgFrm: TCfgFrm
  Left = -8
  Caption = 'It''s a '#13'test'#10'!'
  BorderIcons = [biSystemMenu, biMinimize]
  Font.Style = []
  Color = clBtnFace
  Visible = False
  Tiny = +7
  Big = 4294967295
  object btnPreview: TBitBtn
    Glyph.Data = {
      0A0b
      ff 00}
    object lblInner: TLabel
      Caption = ''
    end
  end
  Last = True
end
)";

TEST(LayoutTest, AFullLayoutParses) {
    const LayoutObject root = ParseLayout(kFullLayout);

    EXPECT_EQ(root.name, "CfgFrm");
    EXPECT_EQ(root.className, "TCfgFrm");
    std::vector<std::string> names;
    for (const LayoutProperty& p : root.properties) names.push_back(p.name);
    // Properties keep file order, and Last, written after the nested object, still belongs to the
    // root, not to the child.
    EXPECT_EQ(names, (std::vector<std::string>{"Left", "Caption", "BorderIcons", "Font.Style", "Color", "Visible",
                                               "Tiny", "Big", "Last"}));
    EXPECT_EQ(root.properties[0].value.asInteger(), -8);
    // A doubled quote gives one quote, and #13 and #10 join the quoted pieces next to them as CR
    // and LF.
    EXPECT_EQ(root.properties[1].value.asString(), "It's a \rtest\n!");
    EXPECT_EQ(root.properties[2].value.asSet(), (std::vector<std::string>{"biSystemMenu", "biMinimize"}));
    EXPECT_TRUE(root.properties[3].value.asSet().empty());
    EXPECT_EQ(root.properties[4].value.asIdentifier(), "clBtnFace");
    EXPECT_FALSE(root.properties[5].value.asBoolean());
    EXPECT_EQ(root.properties[6].value.asInteger(), 7);
    // The raw integer field is read here because asInteger rejects 2147483648, as the next test
    // expects, so it would reject 4294967295 as well.
    EXPECT_EQ(root.properties[7].value.integer, 4294967295);
    EXPECT_TRUE(root.properties[8].value.asBoolean());

    ASSERT_EQ(root.children.size(), 1u);
    const LayoutObject& button = root.children[0];
    EXPECT_EQ(button.name, "btnPreview");
    EXPECT_EQ(button.className, "TBitBtn");
    // Lines count from 1: the button's object line is the tenth line of the literal.
    EXPECT_EQ(button.line, 10);
    ASSERT_EQ(button.properties.size(), 1u);
    EXPECT_EQ(button.properties[0].name, "Glyph.Data");
    // Hex digits pair into bytes across the line break and the space, in either case.
    EXPECT_EQ(button.properties[0].value.asBinary(), (std::vector<std::uint8_t>{0x0A, 0x0B, 0xFF, 0x00}));
    ASSERT_EQ(button.children.size(), 1u);
    EXPECT_EQ(button.children[0].name, "lblInner");
    EXPECT_EQ(button.children[0].properties[0].value.asString(), "");
    // A value records the line it stands on, here the fifteenth line of the literal.
    EXPECT_EQ(button.children[0].properties[0].value.line, 15);
}

TEST(LayoutTest, AValueOfTheWrongKindNamesItsLine) {
    // Both values parse; only the accessor asked for the wrong kind throws, naming the line of the
    // value.
    const LayoutObject root = ParseLayout("object A: TA\n  Left = 'x'\n  Top = 2147483648\nend");
    EXPECT_EQ(ErrorOf([&] { root.properties[0].value.asInteger(); }),
              "Error reading form layout at line 2: expected a whole number");
    EXPECT_EQ(ErrorOf([&] { root.properties[1].value.asInteger(); }),
              "Error reading form layout at line 3: expected a whole number");
    EXPECT_EQ(ErrorOf([&] { root.properties[0].value.asBoolean(); }),
              "Error reading form layout at line 2: expected True or False");
}

TEST(LayoutTest, AMalformedLayoutIsRejectedNamingTheLine) {
    const struct {
        const char* layout;
        const char* error;
    } cases[] = {
        {"object A: TA\n  Left = 1\n", "line 3: missing 'end'"},
        {"object A: TA\n  object B: TB\n  end\n", "line 4: missing 'end'"},
        {"object A: TA\n  Caption = 'abc\nend\n", "line 2: unterminated string"},
        {"object A: TA\n  Caption = 'abc", "line 2: unterminated string"},
        {"object A: TA\n  Caption = 'a'#\nend\n", "line 2: expected a character code"},
        {"object A: TA\n  Caption = #256\nend\n", "line 2: character code out of range"},
        {"object A: TA\n  Data = {\n    0A0\n  }\nend\n", "line 4: odd number of hex digits in binary data"},
        {"object A: TA\n  Data = {0G}\nend\n", "line 2: bad hex digit in binary data"},
        {"object A: TA\n  Data = {0A0B\n", "line 3: unterminated binary data"},
        {"object A: TA\n  Left = ?\nend\n", "line 2: expected a value"},
        {"object A: TA\n  Left = -x\nend\n", "line 2: expected digits"},
        {"object A: TA\n  Left = 4294967296\nend\n", "line 2: number out of range"},
        {"object A: TA\n  Left 1\nend\n", "line 2: expected '='"},
        {"object A: TA\n  Items = [a, ]\nend\n", "line 2: expected a name"},
        {"object A: TA\n  Items = [a b]\nend\n", "line 2: expected ','"},
        {"object A TA\nend\n", "line 1: expected ':'"},
        {"form A: TA\nend\n", "line 1: expected 'object'"},
        {"object A: TA\nend\n\nend\n", "line 4: text after the last 'end'"},
        {"", "line 1: expected a name"},
    };
    // Each row gives only the text after the shared prefix; a missing end is reported on the line
    // after the last, while an odd number of hex digits is reported where the closing brace
    // stands.
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { ParseLayout(c.layout); }), std::string("Error reading form layout at ") + c.error)
            << c.layout;
    }
}

}  // namespace

// 101 levels must parse and 102 must throw Exception, so the limit lies exactly between them; 5000
// levels must also end in that Exception rather than a crash.
TEST(LayoutTest, NestingIsLimitedSoThatNoLayoutCanExhaustTheStack) {
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += "object a: TThing\n";
        for (int i = 0; i < depth; ++i) text += "end\n";
        return text;
    };
    EXPECT_NO_THROW(ParseLayout(nested(101)));
    EXPECT_THROW(ParseLayout(nested(102)), Exception);
    EXPECT_THROW(ParseLayout(nested(5000)), Exception);
}
