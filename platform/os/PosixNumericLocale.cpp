// The numeric locale through glibc's per-thread locale objects, so nothing changes the
// program's global locale.
#include "platform/os/NumericLocale.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <langinfo.h>
#include <locale.h>

namespace kelvane {

std::string UserDecimalSeparator() {
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    std::string separator = radix && *radix ? radix : ".";
    freelocale(user);
    return separator;
}

long double ParseScientific(const char* text, bool& outOfRange) {
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    errno = 0;
    const long double value = strtold_l(text, nullptr, c);
    outOfRange = errno == ERANGE && std::isinf(value);
    return value;
}

} // namespace kelvane
