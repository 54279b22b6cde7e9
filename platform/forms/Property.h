// The properties a class takes from a layout: a table from each property's
// name to the code that sets it from the layout's value. A class's
// SetProperty looks the name up in its table and hands the names it does not
// have to its base class.
#pragma once

#include <cstddef>
#include <string_view>

#include "forms/Layout.h"

template <typename T>
struct Property {
    std::string_view name;
    void (*set)(T& object, const LayoutValue& value);
};

// Sets the named property of `object`; false when the table has no such name.
template <typename T, std::size_t N>
bool ReadProperty(const Property<T> (&table)[N], T& object, std::string_view name, const LayoutValue& value) {
    for (const Property<T>& property : table) {
        if (property.name == name) {
            property.set(object, value);
            return true;
        }
    }
    return false;
}
