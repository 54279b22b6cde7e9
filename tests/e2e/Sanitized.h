// Whether the tests and the program they run were built with AddressSanitizer,
// which reserves memory and file descriptors of its own.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer);
#else
constexpr bool sanitized = false;
#endif
