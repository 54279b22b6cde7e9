/*
 * Reads and writes 32-bit integers and performs character-wise UTF-8 operations. TryStrToInt
 * strips spaces and a sign, then passes the digits to a hex or decimal helper that returns an
 * empty optional on failure. The value is written only on success. AnsiLowerCase decodes each
 * character, maps it through LowerCaseOf and re-encodes it.
 */
#include "forms/SysUtils.h"

#include <algorithm>
#include <optional>

#include "display/Utf8.h"

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

namespace {

// Hexadecimal is a 32-bit pattern, not a magnitude: $FFFFFFFF is -1, so the
// sign is applied to the pattern with wrap-around, as the 16-bit original did.
std::optional<std::uint32_t> ParseHexPattern(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t pattern = 0;
    int significant = 0;
    for (char c : digits) {
        int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        // Leading zeros do not count toward the eight-digit limit, so "$00000000FFFFFFFF" is
        // accepted.
        if (significant > 0 || digit != 0) ++significant;
        if (significant > 8) return std::nullopt;
        pattern = (pattern << 4) | static_cast<std::uint32_t>(digit);
    }
    return pattern;
}

// The magnitude is capped one past INT32_MAX so that "-2147483648" fits and
// arbitrarily long digit strings cannot overflow.
std::optional<std::uint32_t> ParseDecimalMagnitude(std::string_view digits) {
    constexpr std::uint32_t limit = 2147483648u;
    if (digits.empty()) return std::nullopt;
    std::uint32_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        std::uint32_t digit = static_cast<std::uint32_t>(c - '0');
        // magnitude × 10 + digit stays within the limit exactly when magnitude ≤ (limit − digit) /
        // 10. For 214748364, digit 8 passes and gives 2147483648, while digit 9 fails.
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    return magnitude;
}

}  // namespace

bool TryStrToInt(std::string_view text, std::int32_t& value) {
    // For text that is all spaces, npos is clamped to the size, so everything is removed and
    // parsing then fails on the empty text.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::uint32_t bits = 0;
    if (!text.empty() && text.front() == '$') {
        auto pattern = ParseHexPattern(text.substr(1));
        if (!pattern) return false;
        // "-$1" and "$FFFFFFFF" both give the pattern 0xFFFFFFFF, which is -1.
        bits = negative ? 0u - *pattern : *pattern;
    } else {
        auto magnitude = ParseDecimalMagnitude(text);
        // 2147483648 is accepted only with a minus sign, giving INT32_MIN.
        if (!magnitude || (!negative && *magnitude > 2147483647u)) return false;
        bits = negative ? 0u - *magnitude : *magnitude;
    }
    value = static_cast<std::int32_t>(bits);
    return true;
}

std::string IntToStr(std::int32_t value) { return std::to_string(value); }

namespace {

char32_t LowerCaseOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;     // Latin-1, not the multiplication sign
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic
    // Maps 0x400–0x40F up by 0x50 to 0x450–0x45F, the other range of Cyrillic small letters.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

}  // namespace

std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
    std::size_t end = 0;
    // Stops once `count` characters are taken or the text runs out.
    for (; count > 0 && end < text.size(); --count) end += display::decodeUtf8(text.substr(end)).length;
    return text.substr(0, end);
}

std::string AnsiLowerCase(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    while (!text.empty()) {
        const display::Utf8Char c = display::decodeUtf8(text);
        if (c.valid) display::appendUtf8(lower, LowerCaseOf(c.code));
        else lower += text.front();
        text.remove_prefix(c.length);
    }
    return lower;
}
