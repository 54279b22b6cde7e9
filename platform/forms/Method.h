// A method pointer: an object and one of its member functions, as the form
// library's events hold them. It is two words, copies without allocating, and
// is empty until bound.
#pragma once

#include <utility>

template <typename Signature>
class Method;

template <typename R, typename... Args>
class Method<R(Args...)> {
public:
    Method() = default;

    template <auto member, typename T>
    static Method bind(T* object) {
        Method method;
        method.object_ = object;
        method.call_ = [](void* self, Args... args) -> R {
            return (static_cast<T*>(self)->*member)(std::forward<Args>(args)...);
        };
        return method;
    }

    explicit operator bool() const { return call_ != nullptr; }
    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }
    bool operator==(const Method&) const = default;

private:
    void* object_ = nullptr;
    R (*call_)(void*, Args...) = nullptr;
};
