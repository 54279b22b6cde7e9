// The idle time the user gives on the command line, as a decimal number of
// minutes ("5", "0.5").
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

namespace idle {

// The range accepted: three seconds, short enough to try the program out,
// up to a day.
inline constexpr double shortestMinutes = 0.05;
inline constexpr double longestMinutes = 24 * 60;

// The time `text` gives, to the millisecond; nothing when it is not a plain
// decimal number (digits and one point, no sign, exponent or spaces) in the
// range.
std::optional<std::chrono::milliseconds> parseMinutes(std::string_view text);

}  // namespace idle
