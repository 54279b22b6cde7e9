/*
 * Decodes one UTF-8 character from the front of a text and encodes one back: decoding picks the
 * length from the lead byte's high bits, folds in six bits per continuation byte, then refuses
 * overlong, surrogate and out-of-range values; encoding splits a code point into a marked lead
 * byte and continuation bytes.
 */
#include "display/Utf8.h"

namespace display {

Utf8Char decodeUtf8(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return Utf8Char{lead, 1, true};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        // The smallest code each length may carry: below it the form is overlong, so C0 80 decodes
        // to 0, under 0x80, and is refused.
        length = 2, code = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, smallest = 0x10000;
    } else {
        return Utf8Char{};
    }
    if (text.size() < length) return Utf8Char{};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return Utf8Char{};
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < smallest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return Utf8Char{};
    return Utf8Char{code, length, true};
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
        return;
    }
    // The lead byte holds the high bits; each continuation byte six more.
    const int continuations = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    static constexpr unsigned char leads[] = {0, 0xC0, 0xE0, 0xF0};
    // For U+00E9, one continuation: lead 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | 0x29 = 0xA9.
    out += static_cast<char>(leads[continuations] | (code >> (6 * continuations)));
    for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6)
        out += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
}

}  // namespace display
