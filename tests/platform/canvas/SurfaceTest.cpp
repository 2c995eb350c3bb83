/*
 * Checks the pixel buffer on its own: writes and reads outside its bounds, resizing, and saving as
 * PNG. The saved file is read back through libpng's simplified API and compared with the surface
 * pixel by pixel.
 */
#include "platform/canvas/Surface.h"
#include "support/PixelAssert.h"

#include <gtest/gtest.h>
#include <png.h>

#include <climits>

namespace kelvane {
namespace {

TEST(Surface, ReadsAndWritesOnlyInsideItsBounds) {
    TSurface s(3, 2, 0xFF101010u);
    s.SetPixel(2, 1, 0xFFABCDEFu);
    // Every point lies outside the 3×2 surface, including ones at INT_MIN and INT_MAX. None of
    // these writes may land.
    for (auto [x, y] : {std::pair{-1, 0}, {3, 0}, {0, 2}, {0, -1}, {INT_MIN, INT_MAX}})
        s.SetPixel(x, y, 0xFF000000u);
    EXPECT_EQ(s.Pixel(2, 1), 0xFFABCDEFu);
    EXPECT_EQ(s.Pixel(0, 0), 0xFF101010u);
    // Reads outside the bounds return 0.
    EXPECT_EQ(s.Pixel(3, 0), 0u);
    EXPECT_EQ(s.Pixel(-1, -1), 0u);
    // Of the six stored pixels, only the one written at (2,1) differs from the fill.
    EXPECT_EQ(std::count(s.Data(), s.Data() + 6, 0xFF101010u), 5);
}

TEST(Surface, ResizeKeepsTheOverlapAndFillsTheRest) {
    TSurface s(2, 2, 0xFF000001u);
    s.SetPixel(1, 1, 0xFF000002u);
    // Shrinking to 3×1 drops row 1 and the pixel that was at (1,1). The new column 2 takes the
    // given fill.
    s.Resize(3, 1, 0xFF000003u);
    EXPECT_EQ(s.Pixel(0, 0), 0xFF000001u);
    EXPECT_EQ(s.Pixel(2, 0), 0xFF000003u);
    s.Resize(3, 3, 0xFF000004u);
    EXPECT_EQ(s.Pixel(1, 1), 0xFF000004u); // that row was cut off before
    // A negative width becomes 0, while the height is kept as given.
    s.Resize(-5, 4);
    EXPECT_EQ(s.Width(), 0);
    EXPECT_EQ(s.Height(), 4);
}

TEST(Surface, SavePngWritesEightBitRgbThatReadsBack) {
    TSurface s(4, 3, 0xFFFFFFFFu);
    s.SetPixel(0, 0, 0xFF000080u);
    s.SetPixel(3, 2, 0xFFC0C0C0u);
    s.SetPixel(1, 1, 0xFF123456u);
    const std::string path = test::TestOutputPath(".png");
    ASSERT_TRUE(s.SavePng(path));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0);
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
    EXPECT_EQ(image.width, 4u);
    EXPECT_EQ(image.height, 3u);
    // Asks for RGB output, so the buffer holds three bytes per pixel, row after row.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * 4 + x) * 3;
            // Rebuilds each pixel from its three bytes, with the top byte set, so it can be
            // compared with the surface.
            const std::uint32_t argb = 0xFF000000u | (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
            EXPECT_EQ(argb, s.Pixel(x, y)) << x << "," << y;
        }
}

TEST(Surface, SavePngFailsForAnEmptySurfaceOrABadPath) {
    EXPECT_FALSE(TSurface(0, 5).SavePng(test::TestOutputPath("-empty.png")));
    // SavePng returns false for a surface of zero width and for a path inside a directory that
    // does not exist.
    EXPECT_FALSE(TSurface(2, 2).SavePng("/nonexistent-dir/x/y.png"));
}

} // namespace
} // namespace kelvane
