#include "Runtime/Image/PixelImageView.h"

#include <algorithm>

PixelImageView PixelImageView::SubView(int x, int y, int subWidth, int subHeight) const
{
    PixelImageView sub;
    sub.format = format;
    if (data == nullptr)
        return sub;
    x = std::clamp(x, 0, width);
    y = std::clamp(y, 0, height);
    subWidth = std::min(subWidth, width - x);
    subHeight = std::min(subHeight, height - y);
    if (subWidth <= 0 || subHeight <= 0)
        return sub;
    sub.width = subWidth;
    sub.height = subHeight;
    sub.rowBytes = rowBytes;
    sub.data = Row(y) + ptrdiff_t(x) * GetBytesPerPixel(format);
    return sub;
}
