/*
 * Decodes Windows icon files into images of 0xAARRGGBB pixels with the top row first.
 * DecodeIcoFile checks the directory, checks each entry's byte range and passes that range to
 * DecodeImage. DecodeImage reads the BITMAPINFOHEADER, locates the palette, the colour rows and
 * the AND mask, and converts the image pixel by pixel. Any failure rejects the whole file, so
 * TIcon::LoadFromIco either replaces all its images or keeps the old ones.
 */
#include "platform/Icon.h"

#include <algorithm>

namespace kelvane {

namespace {

// Little-endian reads; the caller must make sure the bytes from at up to at+1 (at+3 for Read32)
// exist, since span indexing is unchecked.
std::uint32_t Read16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t Read32(std::span<const std::uint8_t> b, std::size_t at) {
    return Read16(b, at) | (Read16(b, at + 2) << 16);
}

constexpr std::size_t DirectorySize = 6;
constexpr std::size_t EntrySize = 16;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::uint32_t MaxSide = 256;

// Bytes in one stored row: rows are padded to whole 32-bit words.
std::size_t RowBytes(std::uint32_t width, std::uint32_t bitCount) {
    // Example: 10 pixels at 24 bits is 240 bits, rounded up to 256, so 32 bytes; the 1-bit mask
    // row of the same width is 10 bits, padded to 4 bytes.
    return ((static_cast<std::size_t>(width) * bitCount + 31) / 32) * 4;
}

// Decodes one image, the bytes of a BITMAPINFOHEADER followed by its data.
std::optional<TIconImage> DecodeImage(std::span<const std::uint8_t> b) {
    // The header's first field is its own size, and the palette starts right after it (see
    // paletteAt), so a larger header's extra fields are skipped.
    if (b.size() < InfoHeaderSize || Read32(b, 0) < InfoHeaderSize)
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(Read32(b, 4));
    const auto doubleHeight = static_cast<std::int32_t>(Read32(b, 8));
    const std::uint32_t bitCount = Read16(b, 14);
    const std::uint32_t compression = Read32(b, 16);
    std::uint32_t colours = Read32(b, 32);
    // The stored height covers the colour bitmap and the mask, so it is twice the image's.
    if (width <= 0 || doubleHeight <= 0 || doubleHeight % 2 != 0 || compression != 0)
        return std::nullopt;
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(doubleHeight / 2);
    if (w > MaxSide || h > MaxSide)
        return std::nullopt;
    const bool paletted = bitCount == 1 || bitCount == 4 || bitCount == 8;
    if (!paletted && bitCount != 24 && bitCount != 32)
        return std::nullopt;
    // A zero count means the full palette for the depth, e.g. 16 entries at 4 bits; direct colour
    // has no palette, and a count above 2^bitCount is refused.
    if (paletted && colours == 0)
        colours = 1u << bitCount;
    if (!paletted)
        colours = 0;
    if (colours > (paletted ? (1u << bitCount) : 0u))
        return std::nullopt;

    // After the header come the palette (4 bytes per entry, blue first), then h colour rows, then
    // h mask rows; a short mask is tolerated, short colour rows are not.
    const std::size_t paletteAt = Read32(b, 0);
    const std::size_t colourAt = paletteAt + colours * 4;
    const std::size_t colourRow = RowBytes(w, bitCount);
    const std::size_t maskAt = colourAt + colourRow * h;
    const std::size_t maskRow = RowBytes(w, 1);
    const bool hasMask = b.size() >= maskAt + maskRow * h;
    if (b.size() < maskAt)
        return std::nullopt;

    TIconImage img;
    img.Width = static_cast<int>(w);
    img.Height = static_cast<int>(h);
    img.BitCount = static_cast<int>(bitCount);
    img.PaletteSize = static_cast<int>(colours);
    img.HasMask = hasMask;
    img.Pixels.resize(static_cast<std::size_t>(w) * h);
    for (std::uint32_t y = 0; y < h; ++y) {
        // Rows are stored bottom first.
        const std::size_t row = colourAt + colourRow * (h - 1 - y);
        const std::size_t mrow = maskAt + maskRow * (h - 1 - y);
        for (std::uint32_t x = 0; x < w; ++x) {
            std::uint32_t argb = 0;
            if (paletted) {
                // Paletted pixels are packed high bits first. Example at 4 bits, x = 3: bit 12, so
                // row byte 1, shift 8 - 4 - 4 = 0, the low nibble.
                const std::size_t bit = static_cast<std::size_t>(x) * bitCount;
                const std::uint32_t byte = b[row + bit / 8];
                const std::uint32_t shift = 8 - bitCount - static_cast<std::uint32_t>(bit % 8);
                const std::uint32_t index = (byte >> shift) & ((1u << bitCount) - 1);
                if (index >= colours)
                    return std::nullopt;
                const std::size_t p = paletteAt + index * 4;
                argb = 0xFF000000u | (static_cast<std::uint32_t>(b[p + 2]) << 16) |
                       (static_cast<std::uint32_t>(b[p + 1]) << 8) | b[p];
            } else {
                const std::size_t p = row + static_cast<std::size_t>(x) * (bitCount / 8);
                // 24-bit pixels are opaque; 32-bit ones keep the stored alpha from their fourth
                // byte.
                const std::uint32_t alpha = bitCount == 32 ? b[p + 3] : 0xFFu;
                argb = (alpha << 24) | (static_cast<std::uint32_t>(b[p + 2]) << 16) |
                       (static_cast<std::uint32_t>(b[p + 1]) << 8) | b[p];
            }
            // A set mask bit turns the pixel into transparent black whatever its colour; without a
            // mask the value computed above stays.
            if (hasMask && ((b[mrow + x / 8] >> (7 - x % 8)) & 1u) != 0)
                argb = 0;
            img.Pixels[static_cast<std::size_t>(y) * w + x] = argb;
        }
    }
    return img;
}

} // namespace

std::optional<std::vector<TIconImage>> DecodeIcoFile(std::span<const std::uint8_t> bytes) {
    // Reserved word 0, type 1, then the image count; each 16-byte entry gives the image's byte
    // size at +8 and its offset at +12.
    if (bytes.size() < DirectorySize || Read16(bytes, 0) != 0 || Read16(bytes, 2) != 1)
        return std::nullopt;
    const std::uint32_t count = Read16(bytes, 4);
    if (count == 0 || bytes.size() < DirectorySize + EntrySize * count)
        return std::nullopt;
    std::vector<TIconImage> images;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t entry = DirectorySize + EntrySize * i;
        const std::size_t size = Read32(bytes, entry + 8);
        const std::size_t offset = Read32(bytes, entry + 12);
        // Two comparisons so that offset + size is never computed and cannot wrap around.
        if (offset > bytes.size() || size > bytes.size() - offset)
            return std::nullopt;
        auto img = DecodeImage(bytes.subspan(offset, size));
        if (!img)
            return std::nullopt;
        images.push_back(std::move(*img));
    }
    return images;
}

bool TIcon::LoadFromIco(std::span<const std::uint8_t> bytes) {
    auto images = DecodeIcoFile(bytes);
    if (!images)
        return false;
    images_ = std::move(*images);
    return true;
}

const TIconImage* TIcon::Largest() const {
    // Compared by area; on a tie max_element keeps the first, so the earliest of equal-sized
    // images wins. Null when there are no images.
    auto it = std::max_element(images_.begin(), images_.end(), [](const auto& a, const auto& b) {
        return a.Width * a.Height < b.Width * b.Height;
    });
    return it == images_.end() ? nullptr : &*it;
}

bool operator==(const TIconImage& a, const TIconImage& b) {
    return a.Width == b.Width && a.Height == b.Height && a.BitCount == b.BitCount &&
           a.HasMask == b.HasMask && a.Pixels == b.Pixels;
}

bool operator==(const TIcon& a, const TIcon& b) { return a.images_ == b.images_; }

} // namespace kelvane
