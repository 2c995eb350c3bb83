// Float values as texts, with the decimal separator of the user's locale settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

// The decimal separator: the user's locale setting (LC_ALL, LC_NUMERIC, LANG), read once,
// "." when the locale gives none, unless set with SetDecimalSeparator.
const std::string& DecimalSeparator();
// Replaces the separator for every later conversion; the empty text restores the
// locale's.
void SetDecimalSeparator(std::string separator);

// Rounded to 15 significant digits, trailing zeros dropped; fixed notation for decimal
// exponents -3 .. 15 of the form 0.d1d2... × 10^E, else d1.d2...E-n. "0", "INF", "NAN",
// with "-" in front of negative values.
std::string FloatToText(long double value);

// Optional blanks, an optional sign, digits with an optional fraction after the decimal
// separator (at least one digit), an optional exponent (E or e, an optional sign, digits;
// none counts as 0), optional blanks, nothing else. A value too large for the type gives
// nothing; one too small to tell from zero gives zero.
std::optional<long double> TextToFloat(std::string_view text);

} // namespace kelvane
