#include "display/FontChoice.h"

namespace display {

// The old system font was a bold sans serif; fontconfig finds the nearest one
// here for that name, and for any family this machine does not have.
FontChoice chooseFont(const FontSpec& font) {
    if (font.name == "System") return FontChoice{"DejaVu Sans", true};
    return FontChoice{font.name, font.bold};
}

}  // namespace display
