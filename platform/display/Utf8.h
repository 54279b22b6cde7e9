// Reading UTF-8 one character at a time, strictly, and writing it: what every
// layer that walks, checks or builds the program's text shares.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace display {

struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 1;
    bool valid = false;
};

// Decodes the character at the start of the text, which is not empty.
// Overlong forms, surrogates and values past U+10FFFF are no characters:
// their first byte stands alone (length 1, not valid).
Utf8Char decodeUtf8(std::string_view text);

// Appends the character's UTF-8 form, one to four bytes.
void appendUtf8(std::string& out, char32_t code);

}  // namespace display
