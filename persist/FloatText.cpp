/*
 * Converts long double values to and from text around one decimal separator, which is either set
 * by the caller or read once from the user's locale. FloatToText lets snprintf round to 15
 * significant digits, pulls the digits and the exponent back out of that output and lays them out
 * in fixed or E notation. TextToFloat checks the grammar itself, gathers the significant digits
 * and a power of ten, and hands ParseScientific a plain digits-e-exponent text that holds no
 * separator. Both read DecimalSeparator on each call, so SetDecimalSeparator affects every later
 * conversion.
 */
#include "persist/FloatText.h"

#include "platform/os/NumericLocale.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kelvane {

namespace {

// Empty means no override is set, so DecimalSeparator falls back to the locale's.
std::string& SeparatorOverride() {
    static std::string separator;
    return separator;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

} // namespace

const std::string& DecimalSeparator() {
    if (!SeparatorOverride().empty())
        return SeparatorOverride();
    // Initialised on the first call that finds no override; later locale changes are not seen.
    static const std::string fromLocale = UserDecimalSeparator();
    return fromLocale;
}

void SetDecimalSeparator(std::string separator) { SeparatorOverride() = std::move(separator); }

std::string FloatToText(long double value) {
    if (std::isnan(value))
        return std::signbit(value) ? "-NAN" : "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // d.dddddddddddddde±x: the value rounded to 15 significant digits.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", std::fabs(value));
    std::string digits;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (Digit(*p))
            digits += *p;
    // For 1234.5 the buffer is 1.23450000000000e+03, so the digits are 123450000000000 and the
    // exponent is 3 + 1 = 4. Trimming trailing zeros leaves 12345, written as 1234, the separator,
    // then 5.
    const int exponent = std::atoi(p + 1) + 1; // value = 0.d1d2... × 10^exponent
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const std::string& separator = DecimalSeparator();
    const int n = static_cast<int>(digits.size());
    std::string text = value < 0 ? "-" : "";
    // 0.001 has exponent -2 and gives 0.001, while 1e15 has exponent 16 and gives 1E15.
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            text += "0" + separator + std::string(static_cast<std::size_t>(-exponent), '0') + digits;
        } else if (n <= exponent) {
            // All digits lie before the separator: 1200 has digits 12 and exponent 4, so two zeros
            // are appended.
            text += digits + std::string(static_cast<std::size_t>(exponent - n), '0');
        } else {
            text += digits.substr(0, static_cast<std::size_t>(exponent)) + separator +
                    digits.substr(static_cast<std::size_t>(exponent));
        }
    } else {
        text += digits[0];
        if (n > 1)
            text += separator + digits.substr(1);
        text += "E";
        if (exponent - 1 < 0)
            text += "-";
        text += std::to_string(std::abs(exponent - 1));
    }
    return text;
}

std::optional<long double> TextToFloat(std::string_view text) {
    const std::string& separator = DecimalSeparator();
    std::size_t i = 0;
    const std::size_t size = text.size();
    while (i < size && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < size && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';

    // The significant digits, with the power of ten that the dropped ones stand for.
    // A value halfway between two extended values has at most some 11500 significant
    // digits, so beyond 12000 only whether any further digit is non-zero can matter for
    // rounding: that much is kept as one more "1".
    constexpr std::size_t kKept = 12000;
    std::string significant;
    bool sticky = false;
    long long scale = 0;
    std::size_t digitCount = 0;
    // scale is the power of ten of the last kept digit. Leading zeros are not kept but still shift
    // a fraction; digits past kKept are dropped, and a dropped integer digit raises scale instead.
    // For 0.050 the result is 50 with scale -3.
    auto take = [&](char c, bool fraction) {
        ++digitCount;
        if (significant.empty() && c == '0') {
            if (fraction)
                --scale;
            return;
        }
        if (significant.size() < kKept) {
            significant += c;
            if (fraction)
                --scale;
        } else {
            sticky = sticky || c != '0';
            if (!fraction)
                ++scale;
        }
    };
    while (i < size && Digit(text[i]))
        take(text[i++], false);
    // An empty separator never matches, so such a text ends its number at the first non-digit.
    if (text.substr(i, separator.size()) == separator && !separator.empty()) {
        i += separator.size();
        while (i < size && Digit(text[i]))
            take(text[i++], true);
    }
    if (digitCount == 0)
        return std::nullopt;

    long long exponent = 0;
    if (i < size && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < size && (text[i] == '-' || text[i] == '+'))
            negativeExponent = text[i++] == '-';
        while (i < size && Digit(text[i])) {
            // Far beyond any representable magnitude, more digits change nothing.
            if (exponent < 1000000000)
                exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < size && text[i] == ' ')
        ++i;
    if (i != size)
        return std::nullopt;

    // Only zeros were given, so the result is a signed zero without calling ParseScientific.
    if (significant.empty())
        return negative ? -0.0L : 0.0L;
    // The extra 1 sits one place below the last kept digit, so rounding sees the dropped non-zero
    // tail.
    if (sticky)
        significant += '1', --scale;
    std::string normal = significant + "e" + std::to_string(exponent + scale);
    bool outOfRange = false;
    const long double value = ParseScientific(normal.c_str(), outOfRange);
    if (outOfRange)
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace kelvane
