/*
 * Turns a class name from a layout into a new component: CreateComponent scans the table in order,
 * and the matching entry's factory allocates the component with new and passes it the owner. A
 * name not in the table throws.
 */
#include "forms/ComponentClasses.h"

#include "forms/Exception.h"
#include "forms/TBitBtn.h"
#include "forms/TLabel.h"
#include "forms/TSpinEdit.h"
#include "forms/TTimer.h"

namespace {

template <typename T>
TComponent* create(TComponent* owner) {
    return new T(owner);
}

constexpr LayoutName<TComponent* (*)(TComponent*)> classes[] = {
    {"TTimer", &create<TTimer>},
    {"TLabel", &create<TLabel>},
    {"TSpinEdit", &create<TSpinEdit>},
    {"TBitBtn", &create<TBitBtn>},
};

}  // namespace

TComponent* CreateComponent(const std::string& className, TComponent* owner) {
    for (const auto& [name, create] : classes)
        if (name == className) return create(owner);
    throw Exception("Class " + className + " not found");
}
