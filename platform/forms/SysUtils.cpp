#include "forms/SysUtils.h"

#include <algorithm>
#include <optional>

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
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    return magnitude;
}

}  // namespace

bool TryStrToInt(std::string_view text, std::int32_t& value) {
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
        bits = negative ? 0u - *pattern : *pattern;
    } else {
        auto magnitude = ParseDecimalMagnitude(text);
        if (!magnitude || (!negative && *magnitude > 2147483647u)) return false;
        bits = negative ? 0u - *magnitude : *magnitude;
    }
    value = static_cast<std::int32_t>(bits);
    return true;
}

std::string IntToStr(std::int32_t value) { return std::to_string(value); }
