/*
 * Parses a window id as decimal, or as hexadecimal after 0x or 0X. Signs, spaces, trailing
 * characters, a bare "0x", overflow and zero all give nothing.
 */
#include "display/x11/WindowIdText.h"

#include <charconv>

namespace display::x11 {

std::optional<unsigned long> windowIdOf(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        base = 16;
        text.remove_prefix(2);
    }
    unsigned long id = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, id, base);
    if (error != std::errc{} || stop != end || id == 0) return std::nullopt;
    return id;
}

}  // namespace display::x11
