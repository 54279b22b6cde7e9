/*
 * Checks DecimalSeparator against the locale variables LC_ALL, LC_NUMERIC and LANG. The ScopedEnv
 * members restore each variable, and SetAll sets or unsets all three, so nothing leaks in from the
 * machine's environment. The first test expects a point whenever no variable names a usable
 * region, including names the system cannot load. The second test looks for an installed comma
 * locale. It then checks that the first variable that is set and not empty decides, in the order
 * LC_ALL, LC_NUMERIC, LANG.
 */
#include <gtest/gtest.h>

#include <locale.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "forms/DecimalSeparator.h"
#include "support/ScopedEnv.h"

namespace {

// Sets the three locale variables for one test and puts them back afterwards.
class DecimalSeparatorTest : public ::testing::Test {
protected:
    static void Set(const char* name, const char* value) {
        // A nullptr unsets the variable instead of setting it empty, so the cases can tell the two
        // apart.
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    static void SetAll(const char* all, const char* numeric, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_NUMERIC", numeric);
        Set("LANG", lang);
    }

private:
    // Members are built before the test body calls SetAll, so the values they put back are the
    // ones the process had before the test.
    ScopedEnv all_{"LC_ALL", std::nullopt};
    ScopedEnv numeric_{"LC_NUMERIC", std::nullopt};
    ScopedEnv lang_{"LANG", std::nullopt};
};

TEST_F(DecimalSeparatorTest, IsAPointWithoutARegionalSetting) {
    struct Case {
        const char* all;
        const char* numeric;
        const char* lang;
    };
    for (const Case& c : {Case{nullptr, nullptr, nullptr}, Case{"", "", ""}, Case{"C", nullptr, nullptr},
                          Case{nullptr, "POSIX", nullptr}, Case{nullptr, nullptr, "C.UTF-8"},
                          Case{"xx_NOWHERE.UTF-8", nullptr, nullptr}}) {
        SCOPED_TRACE(testing::Message() << (c.all ? c.all : "-") << " " << (c.numeric ? c.numeric : "-") << " "
                                        << (c.lang ? c.lang : "-"));
        SetAll(c.all, c.numeric, c.lang);
        EXPECT_EQ(DecimalSeparator(), ".");
    }
}

// Needs a locale whose decimal separator is a comma; machines without one skip it.
TEST_F(DecimalSeparatorTest, FollowsTheFirstLocaleVariableThatIsSet) {
    const char* comma = nullptr;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"}) {
        // newlocale returns a null locale_t when the name is not installed. A found locale is
        // freed at once, because only its name is needed.
        locale_t l = newlocale(LC_NUMERIC_MASK, name, locale_t{});
        if (l == locale_t{}) continue;
        freelocale(l);
        comma = name;
        break;
    }
    if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
    struct Case {
        const char* all;
        const char* numeric;
        const char* lang;
        const char* separator;
    };
    // Traces: an empty LC_ALL is passed over, so the comma in LC_NUMERIC wins. LC_ALL "C"
    // overrides a comma in both later variables. A comma in LC_ALL overrides "C" in the others.
    for (const Case& c : {Case{nullptr, nullptr, comma, ","}, Case{nullptr, comma, "C", ","}, Case{"", comma, "C", ","},
                          Case{"C", comma, comma, "."}, Case{comma, "C", "C", ","}}) {
        SetAll(c.all, c.numeric, c.lang);
        EXPECT_EQ(DecimalSeparator(), c.separator);
    }
}

}  // namespace
