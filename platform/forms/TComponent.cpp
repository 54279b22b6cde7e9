/*
 * Keeps the ownership tree: each component joins its owner's list when built and leaves it when
 * destroyed, after destroying its own list.
 */
#include "forms/TComponent.h"

#include "forms/Exception.h"

TComponent::TComponent(TComponent* owner) : owner_(owner) {
    if (owner_ != nullptr) owner_->components_.push_back(this);
}

TComponent::~TComponent() {
    while (!components_.empty()) {
        TComponent* last = components_.back();
        components_.pop_back();
        // Cleared so the child's destructor does not erase itself from the list being emptied
        // here.
        last->owner_ = nullptr;
        delete last;
    }
    if (owner_ != nullptr) std::erase(owner_->components_, this);
}

void TComponent::SetProperty(const std::string& name, const LayoutValue&) { UnknownProperty(name); }

// The base publishes no methods, so any event property naming a handler throws.
TNotifyEvent TComponent::FindMethod(const std::string& name) {
    throw Exception("Invalid property value: no method " + name);
}

void TComponent::UnknownProperty(const std::string& name) const {
    throw Exception("Error reading " + Name + "." + name + ": Property " + name + " does not exist");
}

// Handlers are methods of the form at the top of the ownership chain.
TNotifyEvent TComponent::EventHandler(const LayoutValue& value) {
    TComponent* root = this;
    while (root->owner_ != nullptr) root = root->owner_;
    return root->FindMethod(value.asIdentifier());
}
