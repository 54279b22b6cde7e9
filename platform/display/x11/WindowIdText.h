// A window id as another program writes it into the environment.
#pragma once

#include <optional>
#include <string_view>

namespace display::x11 {

// Decimal ("62914561") or hexadecimal with 0x ("0x3C00001"); nothing else, and never 0.
std::optional<unsigned long> windowIdOf(std::string_view text);

}  // namespace display::x11
