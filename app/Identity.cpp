#include "app/Identity.h"

#include <span>
#include <string_view>

#include "forms/Bitmap.h"

extern const unsigned char MAINICON[];
extern const std::size_t MAINICON_size;

namespace identity {

// The module name, the description and the system version the program was
// written for live in a section of their own, so tools can read them from the file.
[[gnu::used, gnu::section(".vorlanta.identity")]] constexpr char embeddedIdentity[] =
    "VORLANTA\0SCRNSAVE Plenwyre Vorlanta\0"
    "3.10";
static_assert(std::string_view(embeddedIdentity) == ModuleName);

display::Image MainIcon() { return ReadIconFile(std::span<const std::uint8_t>(MAINICON, MAINICON_size)); }

}  // namespace identity
