#include "Minutes.h"

#include <charconv>
#include <cmath>

namespace idle {

std::optional<std::chrono::milliseconds> parseMinutes(std::string_view text) {
    // from_chars also reads "inf" and "nan"; only digits and a point are a number of minutes here.
    if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos) return std::nullopt;
    double minutes = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), minutes, std::chars_format::fixed);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (minutes < shortestMinutes || minutes > longestMinutes) return std::nullopt;
    return std::chrono::milliseconds(std::llround(minutes * 60'000));
}

}  // namespace idle
