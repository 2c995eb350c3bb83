// The numeric locale on Windows: the user's decimal separator from the user's regional
// settings; scientific texts through the MinGW runtime's own strtold, which reads the
// extended format exactly and takes no separator from any locale.
#include "platform/os/NumericLocale.h"
#include "platform/win32/WinApi.h"
#include "platform/win32/WinText.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace kelvane {

std::string UserDecimalSeparator() {
    wchar_t buffer[8] = {};
    const int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 8);
    if (n <= 1)
        return ".";
    return win32::Utf8(std::wstring_view(buffer, static_cast<std::size_t>(n - 1)));
}

long double ParseScientific(const char* text, bool& outOfRange) {
    errno = 0;
    const long double value = std::strtold(text, nullptr);
    outOfRange = errno == ERANGE && std::isinf(value);
    return value;
}

} // namespace kelvane
