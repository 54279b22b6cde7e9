// The message of the form library's error that an action throws, so that a
// table of cases can hold the expected message beside each action.
#pragma once

#include <functional>
#include <string>

// The error's message, or "no error" when the action throws none.
std::string ErrorOf(const std::function<void()>& action);
