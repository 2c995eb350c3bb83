// TIcon: an icon picture decoded from the bytes of a Windows icon file (.ico).
#pragma once

#include "platform/Component.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace kelvane {

// One image of an icon file, decoded to 32-bit pixels 0xAARRGGBB, rows top first.
// A pixel that the mask marks transparent has alpha 0; every other one alpha 255.
struct TIconImage {
    int Width = 0;
    int Height = 0;
    int BitCount = 0;      // bits per pixel of the stored colour bitmap
    int PaletteSize = 0;   // colours in the stored palette (0 for direct colour)
    bool HasMask = false;  // a 1-bit AND mask follows the colour bitmap
    std::vector<std::uint32_t> Pixels;

    std::uint32_t Pixel(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
};

// Decodes every image of an icon file: palette images of 1, 4 or 8 bits per pixel
// and direct-colour images of 24 or 32 bits, each with its mask. Returns nothing
// when the bytes are not a well-formed icon file (every offset and size is checked).
std::optional<std::vector<TIconImage>> DecodeIcoFile(std::span<const std::uint8_t> bytes);

// The icon picture a component shows. Empty until loaded.
class TIcon : public TObject {
public:
    TIcon() = default;
    TIcon(const TIcon& other) : TObject(), images_(other.images_) {}
    TIcon& operator=(const TIcon& other) {
        images_ = other.images_;
        return *this;
    }
    std::string ClassName() const override { return "TIcon"; }

    bool Empty() const { return images_.empty(); }
    // Replaces the picture with the images of an icon file; false (and unchanged)
    // when the bytes are not a well-formed icon file.
    bool LoadFromIco(std::span<const std::uint8_t> bytes);
    const std::vector<TIconImage>& Images() const { return images_; }
    // The largest image, the one to show when a single picture is needed.
    const TIconImage* Largest() const;

    friend bool operator==(const TIcon& a, const TIcon& b);

private:
    std::vector<TIconImage> images_;
};

bool operator==(const TIconImage& a, const TIconImage& b);

} // namespace kelvane
