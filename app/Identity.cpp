#include "app/Identity.h"

#include <cctype>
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

display::ProgramIdentity ProgramIdentityOf(std::string_view moduleName) {
    std::string name;
    for (unsigned char c : moduleName) name += static_cast<char>(std::tolower(c));
    std::string className = name;
    if (!className.empty()) className[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(className[0])));
    return display::ProgramIdentity{.name = name, .className = className, .appId = name};
}

display::ProgramIdentity Program() { return ProgramIdentityOf(ModuleName); }

display::Image MainIcon() { return ReadIconFile(std::span<const std::uint8_t>(MAINICON, MAINICON_size)); }

}  // namespace identity
