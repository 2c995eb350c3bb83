// A small set of enumeration values held as a bit mask (bit n for ordinal n).
#pragma once

#include <cstdint>
#include <initializer_list>

namespace kelvane {

// Holds ordinals 0 to 31 only, because Bit shifts 1u by the ordinal. For example, ordinals 0 and 3
// give bits 0b1001.
template <typename E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items)
            bits_ |= Bit(e);
    }
    // Keeps the mask exactly as given, so bits with no matching enumerator survive and count in
    // operator== and Empty.
    static constexpr TSet FromBits(std::uint32_t bits) {
        TSet s;
        s.bits_ = bits;
        return s;
    }
    constexpr std::uint32_t Bits() const { return bits_; }
    constexpr bool Contains(E e) const { return (bits_ & Bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TSet& Include(E e) {
        bits_ |= Bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) {
        bits_ &= ~Bit(e);
        return *this;
    }
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    // A shift of 32 or more is undefined for a 32-bit value, so enumerators above 31 must not
    // reach here.
    static constexpr std::uint32_t Bit(E e) { return 1u << static_cast<unsigned>(e); }
    std::uint32_t bits_ = 0;
};

} // namespace kelvane
