// The base of everything a layout creates: a named component that owns the
// components created for it and takes its properties from the layout.
#pragma once

#include <string>
#include <vector>

#include "forms/Layout.h"
#include "forms/Method.h"

class TObject {
public:
    virtual ~TObject() = default;
};

using TNotifyEvent = Method<void(TObject*)>;

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    std::string Name;
    TComponent* Owner() const { return owner_; }
    const std::vector<TComponent*>& Components() const { return components_; }

    // Sets one property read from a layout; a name the class does not have is an error.
    virtual void SetProperty(const std::string& name, const LayoutValue& value);
    // The published method of this name, for a layout's event property.
    virtual TNotifyEvent FindMethod(const std::string& name);

protected:
    [[noreturn]] void UnknownProperty(const std::string& name) const;
    // Resolves an event property's value through the owner's published methods.
    TNotifyEvent EventHandler(const LayoutValue& value);

private:
    TComponent* owner_;
    std::vector<TComponent*> components_;  // owned, in creation order
};
