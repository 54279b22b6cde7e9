// Reading UTF-8 one character at a time, strictly: what every layer that
// walks or checks the program's text shares.
#pragma once

#include <cstddef>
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

}  // namespace display
