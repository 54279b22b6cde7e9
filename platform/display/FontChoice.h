// Which installed font a layout's font name means, for every backend that
// asks fontconfig: the same FontSpec gets the same family and weight on X and
// on Wayland.
#pragma once

#include <string>

#include "display/Display.h"

namespace display {

struct FontChoice {
    std::string family;  // the family to ask fontconfig for
    bool bold = false;   // bold weight, else medium
};

FontChoice chooseFont(const FontSpec& font);

}  // namespace display
