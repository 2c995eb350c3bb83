// Turns a TColor into RGB at draw time: RGB values as they are, system colours
// (0x80000000 + index) through a palette.
#pragma once

#include "platform/Types.h"

#include <array>
#include <cstdint>

namespace kelvane {

class IColorResolver {
public:
    virtual ~IColorResolver() = default;
    // The colour as 0xFFRRGGBB.
    virtual std::uint32_t Resolve(TColor color) const = 0;
};

// A palette of the 25 system colours; the default one is the classic grey 3-D scheme.
class TPaletteColorResolver : public IColorResolver {
public:
    TPaletteColorResolver(); // the classic table
    std::uint32_t Resolve(TColor color) const override;
    void SetSystemColor(std::uint32_t index, std::uint32_t argb);

private:
    std::array<std::uint32_t, 25> system_{};
};

// The classic table, shared by tests.
const TPaletteColorResolver& ClassicColors();

} // namespace kelvane
