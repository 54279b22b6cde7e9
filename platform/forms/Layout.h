// Form layouts are text resources:
//
//   object ScrnFrm: TScrnFrm
//     Caption = 'ScrnFrm'
//     BorderIcons = []
//     Font.Height = -13
//     object tmrTick: TTimer
//       Interval = 32000
//     end
//   end
//
// Values are numbers, quoted strings (with '' for a quote and #nn for a
// character code), identifiers, sets in brackets and binary data as hex digits
// in braces. A malformed layout is an Exception that names the line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct LayoutValue {
    enum class Kind { Integer, String, Identifier, Set, Binary };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    std::string text;                 // a string's text or an identifier
    std::vector<std::string> items;   // a set's members
    std::vector<std::uint8_t> bytes;  // binary data
    int line = 0;

    std::int32_t asInteger() const;
    const std::string& asString() const;
    const std::string& asIdentifier() const;
    bool asBoolean() const;
    const std::vector<std::string>& asSet() const;
    const std::vector<std::uint8_t>& asBinary() const;
};

struct LayoutProperty {
    std::string name;
    LayoutValue value;
};

struct LayoutObject {
    std::string name;
    std::string className;
    std::vector<LayoutProperty> properties;
    std::vector<LayoutObject> children;
    int line = 0;
};

LayoutObject ParseLayout(std::string_view text);
