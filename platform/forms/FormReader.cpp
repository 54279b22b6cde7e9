/*
 * Reads a layout into a form in one pass: the form takes the top object's name and properties, and
 * each child object becomes a component that is bound to the published field of its name if there
 * is one, inserted into the form if it is a control, and then given its properties. FindMethod
 * looks published methods up by name, and among duplicate names the first one wins.
 */
#include "forms/FormReader.h"

#include <algorithm>

#include "forms/ComponentClasses.h"
#include "forms/Exception.h"
#include "forms/TControl.h"
#include "forms/TForm.h"

void FormReader::PublishMethod(const char* name, TNotifyEvent method) { methods_.push_back(Published{name, method}); }

TNotifyEvent FormReader::FindMethod(const std::string& name) const {
    for (const Published& p : methods_)
        if (p.name == name) return p.method;
    throw Exception("Error reading " + form_.Name + ": method " + name + " not found");
}

void FormReader::Read(std::string_view layout) {
    const LayoutObject object = ParseLayout(layout);
    form_.Name = object.name;
    for (const LayoutProperty& property : object.properties) form_.SetProperty(property.name, property.value);
    for (const LayoutObject& child : object.children) ReadComponent(child);
}

void FormReader::ReadComponent(const LayoutObject& object) {
    TComponent* component = CreateComponent(object.className, &form_);
    component->Name = object.name;
    // The field and the form's control list are set up before any property is applied.
    AssignField(component, object);
    if (auto* control = dynamic_cast<TControl*>(component)) form_.InsertControl(control);
    for (const LayoutProperty& property : object.properties) component->SetProperty(property.name, property.value);
    // The component has already been created and inserted when this throws.
    if (!object.children.empty()) throw Exception("Error reading " + object.name + ": it cannot hold other components");
}

void FormReader::AssignField(TComponent* component, const LayoutObject& object) {
    auto field = std::find_if(fields_.begin(), fields_.end(), [&](const Field& f) { return f.name == object.name; });
    // A name with no published field is accepted; a field whose type the component is not receives
    // null and stops the reading.
    if (field != fields_.end() && !field->assign(component))
        throw Exception("Error reading " + form_.Name + ": " + object.name + " is not a " + object.className);
}
