/*
 * Fills the chosen channels of an integer-format image with one colour, by packing the colour and
 * a write mask once and merging them into each pixel.
 */
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/PixelLayout.h"

namespace
{
// The colour byte placed so that its top bit lands on the channel's top bit.
uint32_t PlaceByte(uint8_t value, const PixelChannel& channel)
{
    if (channel.mask == 0)
        return 0;
    // A 5-bit channel at shift 11 has topBit 16, so 0x87 becomes 0x8700 and the mask 0xF800 keeps
    // 0x8000. At shift 0 topBit is 5, and 0xFF is shifted right by 3 to give 31.
    const int topBit = channel.shift + channel.bits;
    const uint32_t placed = topBit >= 8 ? uint32_t(value) << (topBit - 8) : uint32_t(value) >> (8 - topBit);
    return placed & channel.mask;
}
}

void ClearImage(const PixelImageView& image, ColorRGBA32 color, int flags)
{
    if (!image.HasData())
        return;
    if (IsHalfOrFloatFormat(image.format))
    {
        ErrorString("Clearing float images not supported in player");
        return;
    }
    const PixelLayout& layout = GetPixelLayout(image.format);
    const int bytes = GetBytesPerPixel(image.format);
    const uint32_t packed = PlaceByte(color.r, layout.red) | PlaceByte(color.g, layout.green) | PlaceByte(color.b, layout.blue) |
                            PlaceByte(color.a, layout.alpha);
    const uint32_t writeMask = ((flags & kClearImageColor) ? layout.red.mask | layout.green.mask | layout.blue.mask : 0) |
                               ((flags & kClearImageAlpha) ? layout.alpha.mask : 0);
    for (int y = 0; y < image.height; ++y)
    {
        uint8_t* pixel = image.Row(y);
        for (int x = 0; x < image.width; ++x, pixel += bytes)
        {
            // Pixels may be narrower than the word, so it starts at zero and only the pixel's own
            // bytes are copied. Bits outside writeMask go back unchanged.
            uint32_t word = 0;
            std::memcpy(&word, pixel, bytes);
            word = (word & ~writeMask) | (packed & writeMask);
            std::memcpy(pixel, &word, bytes);
        }
    }
}
