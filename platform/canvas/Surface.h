// TSurface: a 32-bit pixel buffer (0xFFRRGGBB per pixel, rows top to bottom).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

class TSurface {
public:
    TSurface(int width, int height, std::uint32_t fill = 0xFFFFFFFFu);

    int Width() const { return width_; }
    int Height() const { return height_; }
    void Resize(int width, int height, std::uint32_t fill = 0xFFFFFFFFu);

    // 0xFFRRGGBB; 0 outside the surface.
    std::uint32_t Pixel(int x, int y) const;
    // Writes outside the surface are ignored.
    void SetPixel(int x, int y, std::uint32_t argb);
    const std::uint32_t* Data() const { return pixels_.data(); }
    std::uint32_t* Data() { return pixels_.data(); }

    // Writes the surface as a PNG file; false when the file cannot be written.
    bool SavePng(const std::string& path) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

} // namespace kelvane
