/*
 * Checks typedCharacter against a table of keys, modifiers and the character the layout gives,
 * naming each case with SCOPED_TRACE.
 */
#include <gtest/gtest.h>

#include <vector>

#include "display/Keys.h"
#include "display/TypedCharacter.h"

namespace {

using display::Modifiers;
namespace vk = display::vk;

struct TypedCase {
    const char* what;
    unsigned key;
    Modifiers modifiers;
    char32_t layoutText;
    char32_t typed;
};

TEST(TypedCharacterTest, KeysTypeWhatTheOriginalSystemTyped) {
    // With Control, Backspace gives 127 instead of the layout's 8, Delete gives 0 despite its 127,
    // and Shift+Tab gives 9 where the layout gives 0.
    const std::vector<TypedCase> cases = {
        {"Backspace", vk::Back, Modifiers{}, 8, 8},
        {"Shift+Backspace", vk::Back, Modifiers::Shift, 8, 8},
        {"Ctrl+Backspace", vk::Back, Modifiers::Control, 8, 127},
        {"Ctrl+Shift+Backspace", vk::Back, Modifiers::Control | Modifiers::Shift, 8, 127},
        {"Delete", vk::Delete, Modifiers{}, 127, 0},
        {"Shift+Tab", vk::Tab, Modifiers::Shift, 0, 9},
        {"a digit", '5', Modifiers{}, U'5', U'5'},
        {"Ctrl+H stays a backspace", 'H', Modifiers::Control, 8, 8},
        {"a key that types nothing", vk::Left, Modifiers::Control, 0, 0},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(display::typedCharacter(c.key, c.modifiers, c.layoutText), c.typed);
    }
}

}  // namespace
