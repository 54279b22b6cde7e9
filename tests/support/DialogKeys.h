// Keys typed into the settings dialog and what they leave in the settings
// file, shared by the end-to-end tests on X and on Wayland so that both
// backends are held to the same answers. Keys are named as keysyms are
// (X's XStringToKeysym and xkbcommon know the same names).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct DialogKeys {
    const char* name;
    std::vector<std::string> keys;
    std::optional<std::string> stored;  // the file's text after the dialog ends; none: no file
};

// Names the case in test listings instead of dumping its bytes.
inline void PrintTo(const DialogKeys& c, std::ostream* out) { *out << c.name; }

// The focus starts in the speed box, its text selected; Tab goes on to OK,
// Cancel, Preview. Leaving the box brings a speed outside 1..10 into it.
inline std::vector<DialogKeys> dialogKeyCases() {
    return {
        {"EnterOnOk", {"Tab", "Return"}, "[Config]\nSpeed=10\n"},
        {"EnterOnCancel", {"Tab", "Tab", "Return"}, std::nullopt},
        {"EscOnPreview", {"Tab", "Tab", "Tab", "Escape"}, std::nullopt},
        {"TypedSpeed", {"3", "Tab", "Return"}, "[Config]\nSpeed=3\n"},
        {"TypedTooFast", {"2", "5", "Tab", "Return"}, "[Config]\nSpeed=10\n"},
        {"ArrowDown", {"Down", "Down", "Tab", "Return"}, "[Config]\nSpeed=8\n"},
        {"EmptiedBox", {"BackSpace", "Tab", "Return"}, "[Config]\nSpeed=1\n"},
        {"EscInTheBoxThenCancel", {"Escape", "Tab", "Tab", "space"}, std::nullopt},
    };
}
