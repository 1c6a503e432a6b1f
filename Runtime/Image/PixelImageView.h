#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Image/TextureFormat.h"

// A non-owning view of pixels in memory, top row first. A view keeps its data only for a positive
// size and a format images accept; every image operation does nothing on a view without data.
struct PixelImageView
{
    TextureFormat format = kTexFormatNone;
    int width = 0;
    int height = 0;
    int rowBytes = 0;  // distance between row starts; may exceed the row, for sub-rectangles
    uint8_t* data = nullptr;

    PixelImageView() = default;
    PixelImageView(int inWidth, int inHeight, int inRowBytes, TextureFormat inFormat, const void* inData)
        : format(inFormat), width(inWidth), height(inHeight), rowBytes(inRowBytes)
    {
        if (inData != nullptr && inWidth > 0 && inHeight > 0 && IsImageViewFormat(inFormat))
            data = static_cast<uint8_t*>(const_cast<void*>(inData));
    }

    uint8_t* Row(int y) const { return data + ptrdiff_t(y) * rowBytes; }
    bool HasData() const { return data != nullptr; }

    // The sub-rectangle clamped to the image (a negative x or y becomes 0 without shortening the
    // size); a view without data gives a view of the format only.
    PixelImageView SubView(int x, int y, int subWidth, int subHeight) const;
};
