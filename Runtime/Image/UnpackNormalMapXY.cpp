/*
 * Rebuilds four-byte normal map pixels in place, taking x from byte 3 and y from byte 1 and
 * deriving z from unit length.
 */
#include <algorithm>
#include <cmath>

#include "Runtime/Image/ImageUtilities.h"

void UnpackNormalMapXY(const PixelImageView& image)
{
    if (!image.HasData())
        return;
    for (int y = 0; y < image.height; ++y)
    {
        uint8_t* pixel = image.Row(y);
        for (int x = 0; x < image.width; ++x, pixel += 4)
        {
            const float nx = pixel[3] / 255.0f * 2.0f - 1.0f;
            const float ny = pixel[1] / 255.0f * 2.0f - 1.0f;
            const float radicand = 1.0f - nx * nx - ny * ny;
            // Rounding can push x and y beyond unit length; z is then 0 instead of NaN.
            const float nz = radicand > 0.0f ? std::sqrt(radicand) : 0.0f;
            // Byte 3 must be copied before it is overwritten below.
            pixel[0] = pixel[3];
            pixel[2] = uint8_t(std::min(int(nz * 255.0f), 255));
            pixel[3] = 255;
        }
    }
}
