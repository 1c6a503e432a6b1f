/*
 * Reverses an image's row order in place, swapping rows from both ends inwards; the middle row of
 * an odd height stays put.
 */
#include <algorithm>

#include "Runtime/Image/BlitImage.h"

void FlipImageVertical(const PixelImageView& image)
{
    if (!image.HasData() || image.width == 0 || image.height == 0)
        return;
    const size_t rowBytes = size_t(image.width) * GetBytesPerPixel(image.format);
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(image.Row(top), image.Row(top) + rowBytes, image.Row(bottom));
}
