/*
 * Turns the kernel's text files into counts and pools, and pools into free percentages. Trim and
 * NextField take white space off and split fields without copying. ParseCount is the one number
 * reader, so ParseLimit, ParseFileNr and ParseThreadCount all refuse signs, stray characters and
 * values beyond 64 bits in the same way. FreePercent widens to 128 bits for its product.
 */
#include "providers/linux/PoolArithmetic.h"

#include <bit>
#include <limits>

namespace kelvane::provider {

namespace {

constexpr std::string_view Blanks = " \t\n\r";

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    // The length runs from the first to the last non-blank character: "  12 " has first 2 and last
    // 3, which gives "12".
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// The next field separated by white space, taken off the front of text.
std::string_view NextField(std::string_view& text) {
    const std::size_t start = text.find_first_not_of(Blanks);
    if (start == std::string_view::npos) {
        text = {};
        return {};
    }
    std::size_t end = text.find_first_of(Blanks, start);
    if (end == std::string_view::npos)
        end = text.size();
    std::string_view field = text.substr(start, end - start);
    // Only the field is taken off. The blank after it stays, and the next call skips it.
    text.remove_prefix(end);
    return field;
}

} // namespace

std::int32_t FreePercent(const TPool& pool) {
    // A limit of 0 is caught here, before it could be a divisor.
    if (pool.Limit == 0 || pool.Used >= pool.Limit)
        return 0;
    // 128 bits, so that a limit near 2^64 neither overflows nor loses the last digit.
    __extension__ using Wide = unsigned __int128;
    const Wide free = pool.Limit - pool.Used;
    // Used is below Limit here, so the subtraction cannot wrap, and the product fits in 128 bits.
    // Used 3 of 8 gives 5 × 100 / 8 = 62.
    return static_cast<std::int32_t>(free * 100 / pool.Limit);
}

std::optional<std::uint64_t> ParseCount(std::string_view text) {
    text = Trim(text);
    if (text.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Refuses before multiplying. value × 10 + digit stays within the maximum exactly when
        // value ≤ (max − digit) / 10, so 18446744073709551615 parses and 18446744073709551616 does
        // not.
        if (value > (most - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<TLimit> ParseLimit(std::string_view text) {
    // "max" is matched after trimming; its Value of 0 carries nothing.
    if (Trim(text) == "max")
        return TLimit{true, 0};
    if (auto value = ParseCount(text))
        return TLimit{false, *value};
    return std::nullopt;
}

std::optional<TPool> ParseFileNr(std::string_view text) {
    const auto allocated = ParseCount(NextField(text));
    const auto unused = ParseCount(NextField(text));
    const auto most = ParseCount(NextField(text));
    if (!allocated || !unused || !most || !Trim(text).empty())
        return std::nullopt;
    // Old kernels counted allocated but unused handles apart; they are free to take.
    const std::uint64_t used = *allocated - (*unused < *allocated ? *unused : *allocated);
    return TPool{used, *most};
}

std::optional<std::uint64_t> ParseThreadCount(std::string_view loadavg) {
    std::string_view field;
    for (int i = 0; i < 4; ++i)
        field = NextField(loadavg);
    const std::size_t slash = field.find('/');
    // The running part must also be a count, although only the total is returned.
    if (slash == std::string_view::npos || !ParseCount(field.substr(0, slash)))
        return std::nullopt;
    return ParseCount(field.substr(slash + 1));
}

std::optional<std::uint64_t> ClientLimit(std::uint32_t resourceIdMask) {
    const int bits = std::popcount(resourceIdMask);
    // A mask of 21 bits leaves 2^(29 − 21) = 256 clients.
    if (bits == 0 || bits > 29)
        return std::nullopt;
    return std::uint64_t{1} << (29 - bits);
}

} // namespace kelvane::provider
