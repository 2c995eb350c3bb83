#include "platform/canvas/Surface.h"

#include <png.h>

#include <algorithm>

namespace kelvane {

TSurface::TSurface(int width, int height, std::uint32_t fill) { Resize(width, height, fill); }

void TSurface::Resize(int width, int height, std::uint32_t fill) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Keep what overlaps the old size so a resized window shows its last picture
    // until it is repainted; the new area takes the fill colour.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    const int keepW = std::min(width, width_), keepH = std::min(height, height_);
    for (int y = 0; y < keepH; ++y)
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_, keepW,
                    pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    pixels_ = std::move(pixels);
    width_ = width;
    height_ = height;
}

std::uint32_t TSurface::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return 0;
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void TSurface::SetPixel(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)] = argb;
}

bool TSurface::SavePng(const std::string& path) const {
    if (width_ == 0 || height_ == 0)
        return false; // a PNG cannot be empty
    std::vector<png_byte> rgb(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 3);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        rgb[i * 3 + 0] = static_cast<png_byte>(pixels_[i] >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(pixels_[i] >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(pixels_[i]);
    }
    // The simplified write interface reports errors by its result, without longjmp.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width_);
    image.height = static_cast<png_uint_32>(height_);
    image.format = PNG_FORMAT_RGB;
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width_ * 3, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

} // namespace kelvane
