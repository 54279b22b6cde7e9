// Conversions between text and whole numbers, shared by the speed box and the
// settings file so that both read a number the same way, and the few
// character-wise operations on UTF-8 text that titles and captions need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Reads the whole text as a 32-bit integer: leading spaces, an optional sign,
// then decimal digits or "$" and hexadecimal digits, nothing after. Leaves
// value untouched and returns false when the text is no number.
bool TryStrToInt(std::string_view text, std::int32_t& value);

// Decimal, with "-" before a negative value.
std::string IntToStr(std::int32_t value);

// The value of a hexadecimal digit (0-9, A-F, a-f), or -1 for any other character.
int HexDigitValue(char c);

// The first `count` characters of UTF-8 text: a cut never falls inside a
// multi-byte sequence. A byte that starts no valid sequence counts as one character.
std::string_view Utf8Prefix(std::string_view text, std::size_t count);

// The text with every letter in lower case, character by character: ASCII,
// Latin-1, Greek and Cyrillic capitals; everything else, invalid bytes
// included, is kept as it is.
std::string AnsiLowerCase(std::string_view text);
