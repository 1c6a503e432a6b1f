#pragma once
#include <cstdint>
#include <vector>

// A picture of 8-bit RGBA pixels, rows top first, as the atlases' rectangles are given.
class RgbaImage
{
public:
    struct Pixel
    {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    RgbaImage(int width, int height) : m_Width(width), m_Height(height), m_Pixels(static_cast<size_t>(width) * height) {}

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    Pixel& At(int x, int y) { return m_Pixels[static_cast<size_t>(y) * m_Width + x]; }
    const Pixel& At(int x, int y) const { return m_Pixels[static_cast<size_t>(y) * m_Width + x]; }
    // Lays a colour over the pixel with its alpha scaled by coverage (0 to 1).
    void Blend(int x, int y, float r, float g, float b, float a);
    // The same picture at 1/factor of each side, each pixel the mean of its square.
    RgbaImage Reduced(int factor) const;
    // The pixels bottom row first, as textures store them.
    std::vector<uint8_t> BottomUpRows() const;

private:
    int m_Width;
    int m_Height;
    std::vector<Pixel> m_Pixels;
};
