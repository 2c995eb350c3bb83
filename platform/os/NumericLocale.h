// What float texts need of the C library's numeric locale, one implementation per
// platform (PosixNumericLocale.cpp here, platform/win32/ on Windows).
#pragma once

#include <string>

namespace kelvane {

// The decimal separator of the user's own locale settings (not the program's current
// locale); "." when they give none.
std::string UserDecimalSeparator();

// Reads "<digits>e<exponent>" as an extended value rounded to nearest, independent of
// any locale. outOfRange is set when the value overflows to infinity.
long double ParseScientific(const char* text, bool& outOfRange);

} // namespace kelvane
