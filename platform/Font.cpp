#include "platform/Font.h"

#include <cstdint>
#include <cstdlib>

namespace kelvane {

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    std::int64_t p = static_cast<std::int64_t>(a) * b;
    std::int64_t q = p / c, r = p % c;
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

#define KELVANE_FONT_SETTER(Setter, field, Type)                                                  \
    void TFont::Setter(Type v) {                                                                  \
        if (field == v)                                                                           \
            return;                                                                               \
        field = v;                                                                                \
        Changed();                                                                                \
    }

KELVANE_FONT_SETTER(SetName, name_, const std::string&)
KELVANE_FONT_SETTER(SetHeight, height_, int)
KELVANE_FONT_SETTER(SetColor, color_, TColor)
KELVANE_FONT_SETTER(SetStyle, style_, TFontStyles)
KELVANE_FONT_SETTER(SetCharset, charset_, TFontCharset)
KELVANE_FONT_SETTER(SetPitch, pitch_, TFontPitch)
#undef KELVANE_FONT_SETTER

int TFont::Size() const { return -MulDiv(height_, 72, ScreenPixelsPerInch); }
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, ScreenPixelsPerInch, 72)); }

} // namespace kelvane
