/*
 * Saves a variable's current value, if it has one, and then sets or removes the variable. The
 * destructor puts back the saved value, or removes the variable if it had none.
 */
#include "support/ScopedEnv.h"

#include <stdlib.h>

#include <utility>

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = getenv(name_.c_str())) old_ = old;
    Set(value);
}

ScopedEnv::~ScopedEnv() { Set(old_); }

void ScopedEnv::Set(const std::optional<std::string>& value) const {
#ifdef _WIN32
    // An empty value removes the variable there.
    _putenv_s(name_.c_str(), value ? value->c_str() : "");
#else
    if (value) setenv(name_.c_str(), value->c_str(), 1);
    else unsetenv(name_.c_str());
#endif
}
