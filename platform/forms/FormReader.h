// Builds a form from its layout: the form's own properties, a component of
// the named class for each object inside it, the form's published fields
// pointed at those components, and every event property bound to one of the
// form's published methods.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Layout.h"
#include "forms/TComponent.h"

class TForm;

class FormReader {
public:
    explicit FormReader(TForm& form) : form_(form) {}
    FormReader(const FormReader&) = delete;
    FormReader& operator=(const FormReader&) = delete;

    // A method that the layout's event properties may name.
    void PublishMethod(const char* name, TNotifyEvent method);
    // A field that is pointed at the component of that name once it is
    // created; the component must be a T.
    template <typename T>
    void PublishField(const char* name, T*& field) {
        fields_.push_back(Field{name, [&field](TComponent* c) {
                                    field = dynamic_cast<T*>(c);
                                    return field != nullptr;
                                }});
    }
    TNotifyEvent FindMethod(const std::string& name) const;

    // Reads the layout text into the form.
    void Read(std::string_view layout);

private:
    struct Published {
        std::string name;
        TNotifyEvent method;
    };
    struct Field {
        std::string name;
        std::function<bool(TComponent*)> assign;
    };

    void ReadComponent(const LayoutObject& object);
    void AssignField(TComponent* component, const LayoutObject& object);

    TForm& form_;
    std::vector<Published> methods_;
    std::vector<Field> fields_;
};
