#include "app/Identity.h"

#include <span>

#include "forms/Bitmap.h"

extern const unsigned char MAINICON[];
extern const std::size_t MAINICON_size;

namespace identity {

// The description lives in a section of its own so tools can find it in the file.
[[gnu::used, gnu::section(".vorlanta.description")]] const char embeddedDescription[] = "SCRNSAVE Plenwyre Vorlanta";

display::Image MainIcon() { return ReadIconFile(std::span<const std::uint8_t>(MAINICON, MAINICON_size)); }

}  // namespace identity
