// The decimal separator of the user's regional settings: the decimal point of
// the numeric locale that the environment names ($LC_ALL, else $LC_NUMERIC,
// else $LANG), "." when none is named or the named one is not installed. The
// program's own C library locale is left alone, so number formatting elsewhere
// does not change.
#pragma once

#include <string>

std::string DecimalSeparator();
