#include "Runtime/Image/MipChain.h"

#include <algorithm>
#include <optional>

#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/MipLevelCount.h"
#include "Runtime/Image/TempPixelBlock.h"

namespace
{
PixelImageView SliceView(uint8_t* level, int width, int height, int slice, TextureFormat format)
{
    const int rowBytes = ComputeRowBytes(width, format);
    return PixelImageView(width, height, rowBytes, format, level + size_t(rowBytes) * height * slice);
}
}

void BuildMipChain(void* data, int width, int height, int depth, TextureFormat format)
{
    const int levels = CalculateMipLevelCount(width, height, depth);
    const int bytesPerPixel = GetBytesPerPixel(format);
    uint8_t* level = static_cast<uint8_t*>(data);
    std::optional<TempPixelBlock> secondSlice;
    int w = width, h = height, d = depth;
    for (int l = 0; l + 1 < levels; ++l)
    {
        const int nextW = std::max(1, w / 2), nextH = std::max(1, h / 2), nextD = std::max(1, d / 2);
        uint8_t* next = level + size_t(bytesPerPixel) * w * h * d;
        if (d < 2)
            BlitImage(SliceView(next, nextW, nextH, 0, format), SliceView(level, w, h, 0, format), kBlitBilinear);
        else
        {
            const size_t sliceBytes = size_t(bytesPerPixel) * nextW * nextH;
            if (!secondSlice)
                secondSlice.emplace(sliceBytes + bytesPerPixel);  // the first output slice is the largest
            const PixelImageView temporary(nextW, nextH, ComputeRowBytes(nextW, format), format, secondSlice->Data());
            for (int k = 0; k < nextD; ++k)
            {
                const PixelImageView output = SliceView(next, nextW, nextH, k, format);
                BlitImage(output, SliceView(level, w, h, 2 * k, format), kBlitBilinear);
                BlitImage(temporary, SliceView(level, w, h, 2 * k + 1, format), kBlitBilinear);
                uint8_t* out = next + sliceBytes * k;
                for (size_t i = 0; i < sliceBytes; ++i)
                    out[i] = uint8_t((out[i] + secondSlice->Data()[i]) >> 1);
            }
        }
        level = next;
        w = nextW, h = nextH, d = nextD;
    }
}
