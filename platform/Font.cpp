/*
 * Holds a text face's attributes and raises OnChange once for each real change. Every setter
 * stores through StoreIfChanged, and Assign compares all six attributes with SameAs before copying
 * them. MulDiv converts between point size and pixel height at 96 pixels per inch.
 */
#include "platform/Font.h"

#include "platform/StoreIfChanged.h"

#include <cstdint>
#include <cstdlib>

namespace kelvane {

int MulDiv(int a, int b, int c) {
    // A zero divisor gives -1 rather than a division fault.
    if (c == 0)
        return -1;
    // The product is taken in 64 bits so that a * b cannot overflow int.
    std::int64_t p = static_cast<std::int64_t>(a) * b;
    std::int64_t q = p / c, r = p % c;
    // Rounds to nearest, halves away from zero: MulDiv(8, 96, 72) has p = 768, q = 10 and r = 48;
    // since 96 >= 72, q becomes 11.
    if (std::llabs(r) * 2 >= std::llabs(static_cast<std::int64_t>(c)))
        q += ((p < 0) != (c < 0)) ? -1 : 1;
    return static_cast<int>(q);
}

void TFont::Changed() {
    if (OnChange)
        OnChange(this);
}

bool TFont::SameAs(const TFont& o) const {
    return name_ == o.name_ && height_ == o.height_ && color_ == o.color_ && style_ == o.style_ &&
           charset_ == o.charset_ && pitch_ == o.pitch_;
}

void TFont::Assign(const TFont& o) {
    if (SameAs(o))
        return;
    name_ = o.name_;
    height_ = o.height_;
    color_ = o.color_;
    style_ = o.style_;
    charset_ = o.charset_;
    pitch_ = o.pitch_;
    Changed();
}

void TFont::SetName(const std::string& v) {
    if (StoreIfChanged(name_, v))
        Changed();
}

void TFont::SetHeight(int v) {
    if (StoreIfChanged(height_, v))
        Changed();
}

void TFont::SetColor(TColor v) {
    if (StoreIfChanged(color_, v))
        Changed();
}

void TFont::SetStyle(TFontStyles v) {
    if (StoreIfChanged(style_, v))
        Changed();
}

void TFont::SetCharset(TFontCharset v) {
    if (StoreIfChanged(charset_, v))
        Changed();
}

void TFont::SetPitch(TFontPitch v) {
    if (StoreIfChanged(pitch_, v))
        Changed();
}

// The default height -11 gives -MulDiv(-11, 72, 96) = 8, since -8.25 rounds to -8; SetSize(8)
// gives back -11.
int TFont::Size() const { return -MulDiv(height_, 72, ScreenPixelsPerInch); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch, 72)); }

} // namespace kelvane
