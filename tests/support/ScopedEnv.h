// An environment variable set or removed for the life of an object, and put
// back as it was when the object goes, whatever the test did to it meanwhile.
#pragma once

#include <optional>
#include <string>

class ScopedEnv {
public:
    // An empty optional removes the variable.
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<std::string>& value) const;

    std::string name_;
    std::optional<std::string> old_;
};
