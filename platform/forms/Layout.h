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

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One name of an enumerated type as a layout writes it, such as bsDialog.
template <typename E>
struct LayoutName {
    std::string_view name;
    E value;
};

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
    // An identifier from the table. `what` ("a colour") says what the value
    // should have been, in the error for a name the table lacks.
    template <typename E, std::size_t N>
    E asEnum(const LayoutName<E> (&names)[N], std::string_view what = {}) const;
    // A set of names from the table, as the bits of their values.
    template <typename E, std::size_t N>
    unsigned asFlags(const LayoutName<E> (&names)[N], std::string_view what = {}) const;

private:
    template <typename E, std::size_t N>
    static const E* find(const LayoutName<E> (&names)[N], std::string_view name);
    [[noreturn]] static void invalid(const std::string& name, std::string_view what);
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

template <typename E, std::size_t N>
const E* LayoutValue::find(const LayoutName<E> (&names)[N], std::string_view name) {
    for (const LayoutName<E>& entry : names)
        if (entry.name == name) return &entry.value;
    return nullptr;
}

template <typename E, std::size_t N>
E LayoutValue::asEnum(const LayoutName<E> (&names)[N], std::string_view what) const {
    const std::string& name = asIdentifier();
    if (const E* value = find(names, name)) return *value;
    invalid(name, what);
}

template <typename E, std::size_t N>
unsigned LayoutValue::asFlags(const LayoutName<E> (&names)[N], std::string_view what) const {
    unsigned flags = 0;
    for (const std::string& name : asSet()) {
        const E* value = find(names, name);
        if (value == nullptr) invalid(name, what);
        flags |= static_cast<unsigned>(*value);
    }
    return flags;
}
