#include "platform/Icon.h"
#include "resources/ApplicationIcon.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace kelvane {
namespace {

std::uint32_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) { return Le16(b, at) | (Le16(b, at + 2) << 16); }

std::vector<std::uint8_t> ReadFile(const char* path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The file on disk, read field by field: one 32 x 32 image of 16 colours (4 bits per
// pixel) with a 1-bit mask, and nothing else.
TEST(ApplicationIconFileTest, HoldsOne32x32SixteenColourImageWithItsMask) {
    const std::vector<std::uint8_t> b = ReadFile(KELVANE_ICON_FILE);
    ASSERT_GE(b.size(), 22u);
    EXPECT_EQ(Le16(b, 0), 0u);         // reserved
    EXPECT_EQ(Le16(b, 2), 1u);         // an icon, not a cursor
    ASSERT_EQ(Le16(b, 4), 1u);         // one image
    EXPECT_EQ(b[6], 32);               // width
    EXPECT_EQ(b[7], 32);               // height
    EXPECT_EQ(b[8], 16);               // colours
    EXPECT_EQ(Le16(b, 10), 1u);        // planes
    EXPECT_EQ(Le16(b, 12), 4u);        // bits per pixel
    const std::uint32_t size = Le32(b, 14);
    const std::uint32_t offset = Le32(b, 18);
    ASSERT_EQ(offset + size, b.size());
    EXPECT_EQ(Le32(b, offset), 40u);       // header size
    EXPECT_EQ(Le32(b, offset + 4), 32u);   // width
    EXPECT_EQ(Le32(b, offset + 8), 64u);   // height of colour bitmap plus mask
    EXPECT_EQ(Le16(b, offset + 14), 4u);   // bits per pixel
    EXPECT_EQ(Le32(b, offset + 16), 0u);   // uncompressed
    // Header, 16 palette entries, 32 rows of 16 colour bytes, 32 rows of 4 mask bytes.
    EXPECT_EQ(size, 40u + 16 * 4 + 32 * 16 + 32 * 4);
}

TEST(ApplicationIconFileTest, TheBuiltInBytesAreTheFile) {
    const std::vector<std::uint8_t> b = ReadFile(KELVANE_ICON_FILE);
    const auto built = ApplicationIconFile();
    EXPECT_TRUE(std::equal(b.begin(), b.end(), built.begin(), built.end()));
}

TEST(ApplicationIconFileTest, DecodesWithTransparentCornersAndOpaqueBody) {
    const TIcon& icon = ApplicationIcon();
    ASSERT_EQ(icon.Images().size(), 1u);
    const TIconImage& img = icon.Images()[0];
    EXPECT_EQ(img.Width, 32);
    EXPECT_EQ(img.Height, 32);
    EXPECT_EQ(img.BitCount, 4);
    EXPECT_EQ(img.PaletteSize, 16);
    EXPECT_TRUE(img.HasMask);
    EXPECT_EQ(img.Pixel(0, 0), 0u);                   // masked out
    EXPECT_EQ(img.Pixel(31, 31), 0u);
    EXPECT_EQ(img.Pixel(2, 3) >> 24, 0xFFu);          // the body is opaque
    int colours = 0;
    std::vector<std::uint32_t> seen;
    for (std::uint32_t p : img.Pixels)
        if (p != 0 && std::find(seen.begin(), seen.end(), p) == seen.end())
            seen.push_back(p), ++colours;
    EXPECT_GT(colours, 4);
    EXPECT_LE(colours, 16);
}

// A 2 x 2 icon of 1 bit per pixel: palette black and white, top row white-black,
// bottom row black-white, the bottom-right pixel masked out.
std::vector<std::uint8_t> TinyIcon() {
    std::vector<std::uint8_t> bmp = {40, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 1, 0, 1, 0};
    bmp.resize(40, 0);
    const std::vector<std::uint8_t> palette = {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0};
    bmp.insert(bmp.end(), palette.begin(), palette.end());
    // Colour rows bottom first, each padded to 4 bytes: bottom 01, top 10.
    const std::vector<std::uint8_t> rows = {0x40, 0, 0, 0, 0x80, 0, 0, 0};
    bmp.insert(bmp.end(), rows.begin(), rows.end());
    const std::vector<std::uint8_t> mask = {0x40, 0, 0, 0, 0x00, 0, 0, 0};
    bmp.insert(bmp.end(), mask.begin(), mask.end());
    std::vector<std::uint8_t> ico = {0, 0, 1, 0, 1, 0, 2, 2, 2, 0, 1, 0, 1, 0};
    const auto size = static_cast<std::uint8_t>(bmp.size());
    const std::vector<std::uint8_t> tail = {size, 0, 0, 0, 22, 0, 0, 0};
    ico.insert(ico.end(), tail.begin(), tail.end());
    ico.insert(ico.end(), bmp.begin(), bmp.end());
    return ico;
}

TEST(DecodeIcoFileTest, DecodesPaletteRowsBottomUpWithTheMask) {
    const auto images = DecodeIcoFile(TinyIcon());
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), 1u);
    const TIconImage& img = (*images)[0];
    EXPECT_EQ(img.Pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(img.Pixel(1, 0), 0xFF000000u);
    EXPECT_EQ(img.Pixel(0, 1), 0xFF000000u);
    EXPECT_EQ(img.Pixel(1, 1), 0u);
}

TEST(DecodeIcoFileTest, RejectsMalformedFiles) {
    struct Row {
        const char* name;
        std::size_t at; // byte to change, or the new length when truncating
        int value;      // -1: truncate to `at` bytes
    };
    const std::vector<Row> rows = {
        {"empty", 0, -1},
        {"directory only", 6, -1},
        {"a cursor file", 2, 2},
        {"no images", 4, 0},
        {"image past the end", 18, 200},
        {"size past the end", 14, 250},
        {"colour rows cut short", 70, -1},
        {"compressed", 22 + 16, 1},
        {"odd stored height", 22 + 8, 3},
        {"12 bits per pixel", 22 + 14, 12},
        {"palette larger than the depth allows", 22 + 32, 3},
    };
    for (const Row& r : rows) {
        std::vector<std::uint8_t> ico = TinyIcon();
        if (r.value < 0)
            ico.resize(r.at);
        else
            ico.at(r.at) = static_cast<std::uint8_t>(r.value);
        EXPECT_FALSE(DecodeIcoFile(ico)) << r.name;
        TIcon icon;
        EXPECT_FALSE(icon.LoadFromIco(ico)) << r.name;
        EXPECT_TRUE(icon.Empty()) << r.name;
    }
}

} // namespace
} // namespace kelvane
