/*
 * Reads the decimal point of the numeric locale that the environment names through a separate
 * locale object, which is freed after use, so the process-wide locale is never switched.
 */
#include "forms/DecimalSeparator.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

namespace {

const char* numericLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable is passed over as if it were unset.
        if (value != nullptr && *value != '\0') return value;
    }
    return nullptr;
}

}  // namespace

std::string DecimalSeparator() {
    const char* name = numericLocaleName();
    if (name == nullptr) return ".";
    locale_t locale = newlocale(LC_NUMERIC_MASK, name, locale_t{});
    if (locale == locale_t{}) return ".";
    std::string separator = nl_langinfo_l(RADIXCHAR, locale);
    // The separator is copied into the string before the locale is freed, because the text
    // nl_langinfo_l returns belongs to the locale object.
    freelocale(locale);
    return separator.empty() ? "." : separator;
}
