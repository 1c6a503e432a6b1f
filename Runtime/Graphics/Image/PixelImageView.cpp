/*
 * Builds views onto pixels that belong to someone else and cuts smaller views out of them without
 * copying.
 */
#include "Runtime/Graphics/Image/PixelImageView.h"

#include <algorithm>

// Rejected input still records the sizes and format but leaves data unset, so users test for data,
// not for a size.
PixelImageView::PixelImageView(int inWidth, int inHeight, int inRowBytes, TextureFormat inFormat, const void* inData)
    : format(inFormat), width(inWidth), height(inHeight), rowBytes(inRowBytes)
{
    if (inData != nullptr && inWidth > 0 && inHeight > 0 && IsImageViewFormat(inFormat))
        data = static_cast<uint8_t*>(const_cast<void*>(inData));
}

PixelImageView PixelImageView::SubView(int x, int y, int subWidth, int subHeight) const
{
    PixelImageView sub;
    sub.format = format;
    if (data == nullptr)
        return sub;
    x = std::clamp(x, 0, width);
    y = std::clamp(y, 0, height);
    // Cut to what remains right of x: in a width of 8, x = 6 with subWidth 5 gives 2.
    subWidth = std::min(subWidth, width - x);
    subHeight = std::min(subHeight, height - y);
    if (subWidth <= 0 || subHeight <= 0)
        return sub;
    sub.width = subWidth;
    sub.height = subHeight;
    // The parent's row stride stays, since the rows still lie in the parent's memory.
    sub.rowBytes = rowBytes;
    sub.data = Row(y) + ptrdiff_t(x) * GetBytesPerPixel(format);
    return sub;
}
