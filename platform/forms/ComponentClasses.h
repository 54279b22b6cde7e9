// The component classes a layout can name.
#pragma once

#include <string>

#include "forms/TComponent.h"

// Creates a component of the named class, owned by `owner`.
TComponent* CreateComponent(const std::string& className, TComponent* owner);
