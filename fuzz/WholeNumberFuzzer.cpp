// TryStrToInt reads the speed from the settings file and from the speed box,
// so it sees any text a person or another program left there.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "forms/SysUtils.h"

namespace {

enum class Syntax { Decimal, Hexadecimal };

// The "$" that starts hexadecimal comes after the blanks and the sign.
Syntax SyntaxOf(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return !text.empty() && text.front() == '$' ? Syntax::Hexadecimal : Syntax::Decimal;
}

// Written plainly and separately from the reader under test, with a wide
// accumulator instead of an overflow guard, so the two cannot share a mistake.
std::optional<std::int32_t> ReferenceDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > 2147483648LL) return std::nullopt;
    }
    std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// The settings file is written with IntToStr and read with TryStrToInt, so a
// stored number must come back as itself, in its one plain spelling.
void CheckRoundTrip(std::int32_t value) {
    std::string text = IntToStr(value);
    std::string_view digits = text;
    if (value < 0) digits.remove_prefix(1);
    FuzzCheck(!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos,
              "IntToStr wrote something other than digits after an optional '-'");
    FuzzCheck(digits == "0" || digits.front() != '0', "IntToStr wrote a leading zero");
    std::int32_t back = value ^ 1;
    FuzzCheck(TryStrToInt(text, back) && back == value, "IntToStr's text does not read back as the value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    constexpr std::int32_t untouched = 0x5a5a5a5a;
    std::int32_t value = untouched;
    bool accepted = TryStrToInt(text, value);
    if (!accepted) FuzzCheck(value == untouched, "a refused text changed the value");
    if (accepted) CheckRoundTrip(value);
    if (SyntaxOf(text) == Syntax::Decimal) {
        std::optional<std::int32_t> expected = ReferenceDecimal(text);
        FuzzCheck(accepted == expected.has_value(), "TryStrToInt and the reference disagree on acceptance");
        FuzzCheck(!accepted || value == *expected, "TryStrToInt and the reference disagree on the value");
    }
    return 0;
}
