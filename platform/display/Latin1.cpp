/*
 * Converts between Latin-1 and UTF-8. For text of unknown encoding, it keeps valid UTF-8 and reads
 * anything else as Latin-1.
 */
#include "display/Latin1.h"

#include "display/Utf8.h"

namespace display {

namespace {

// Decodes one character after another. An empty text counts as UTF-8.
bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Char c = decodeUtf8(text.substr(i));
        if (!c.valid) return false;
        i += c.length;
    }
    return true;
}

}  // namespace

std::string latin1ToUtf8(std::string_view latin1) {
    std::string utf8;
    utf8.reserve(latin1.size());
    // Each byte is its own code point. The reserve is only a minimum, because bytes from 0x80 up
    // take two in UTF-8.
    for (char c : latin1) appendUtf8(utf8, static_cast<unsigned char>(c));
    return utf8;
}

// Latin-1 reaches U+00FF, which UTF-8 writes as 0xC2 or 0xC3 and one continuation byte.
std::optional<std::string> utf8ToLatin1(std::string_view utf8) {
    std::string latin1;
    latin1.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            latin1 += utf8[i];
            continue;
        }
        // A lead byte other than these two stands for a code point beyond U+00FF, or is a stray
        // continuation byte. The same check refuses a lead byte that ends the text.
        if ((byte != 0xC2 && byte != 0xC3) || i + 1 == utf8.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(utf8[++i]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // For example, C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
        latin1 += static_cast<char>((byte & 0x03) << 6 | (next & 0x3F));
    }
    return latin1;
}

// ASCII is valid UTF-8 and is returned unchanged. Latin-1 bytes that happen to form valid UTF-8
// are also taken as UTF-8.
std::string utf8OrLatin1ToUtf8(std::string_view text) { return isUtf8(text) ? std::string(text) : latin1ToUtf8(text); }

}  // namespace display
