/*
 * Composites colours into 8-bit RGBA pixels, shrinks a picture by averaging and puts out its bytes
 * for a texture. Colour is kept straight, not multiplied by alpha, so blending has to weight by
 * alpha and divide it out again. Only Blend checks its coordinates; the other two stay in range
 * through their loop bounds.
 */
#include "Tools/ContentGenerator/RgbaImage.h"

#include <algorithm>
#include <cmath>

namespace
{
uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
}

void RgbaImage::Blend(int x, int y, float r, float g, float b, float a)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height || a <= 0.0f)
        return;
    Pixel& pixel = At(x, y);
    const float below = pixel.a / 255.0f;
    // What lies below shows through the part that a leaves open. Red at 0.5 over opaque black
    // gives alpha 0.5 + 1 * 0.5 = 1 and red 0.5, stored as 128.
    const float alpha = a + below * (1.0f - a);
    if (alpha <= 0.0f)
        return;
    const auto mix = [&](uint8_t under, float over) { return ToByte((over * a + under / 255.0f * below * (1.0f - a)) / alpha); };
    pixel = Pixel{mix(pixel.r, r), mix(pixel.g, g), mix(pixel.b, b), ToByte(alpha)};
}

RgbaImage RgbaImage::Reduced(int factor) const
{
    // Integer division drops right and bottom pixels that do not fill a square: a width of 10 at
    // factor 4 gives 2. The factor must be at least 1.
    RgbaImage reduced(m_Width / factor, m_Height / factor);
    const int count = factor * factor;
    for (int y = 0; y < reduced.Height(); ++y)
        for (int x = 0; x < reduced.Width(); ++x)
        {
            int sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx)
                {
                    const Pixel& pixel = At(x * factor + dx, y * factor + dy);
                    sum[0] += pixel.r;
                    sum[1] += pixel.g;
                    sum[2] += pixel.b;
                    sum[3] += pixel.a;
                }
            // Adding half the count rounds to nearest: at factor 2 a sum of 6 gives (6 + 2) / 4 =
            // 2, where plain division gives 1.
            reduced.At(x, y) = Pixel{static_cast<uint8_t>((sum[0] + count / 2) / count), static_cast<uint8_t>((sum[1] + count / 2) / count),
                                     static_cast<uint8_t>((sum[2] + count / 2) / count), static_cast<uint8_t>((sum[3] + count / 2) / count)};
        }
    return reduced;
}

std::vector<uint8_t> RgbaImage::BottomUpRows() const
{
    std::vector<uint8_t> bytes;
    bytes.reserve(m_Pixels.size() * 4);
    for (int y = m_Height - 1; y >= 0; --y)
        for (int x = 0; x < m_Width; ++x)
        {
            const Pixel& pixel = At(x, y);
            bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
        }
    return bytes;
}
