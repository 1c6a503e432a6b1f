#pragma once
#include <cstdint>

#include "Runtime/Image/PixelLayout.h"

// Converts rows of pixels from one format to another. Integer formats meet at 8 bits per channel
// (widening replicates the top bits, narrowing keeps them, a missing alpha is opaque), which is
// exactly the result of converting through ARGB32; as soon as a half or float format is involved
// the channels meet as floats. Formats without a channel layout (Raw16, compressed) get no
// converter.
class PixelRowConverter
{
public:
    PixelRowConverter(TextureFormat from, TextureFormat to);

    bool IsValid() const { return m_Path != kNoPath; }
    void Convert(const uint8_t* source, uint8_t* destination, int count) const;

    // Formats with a converter: the integer and float ones of the channel-layout table.
    static bool HasLayout(TextureFormat format);

private:
    enum Path
    {
        kNoPath,
        kMoveBytes,      // between two four-byte formats
        kIntegers,
        kThroughFloats,
    };
    using MoveBytesFunction = void (*)(const uint8_t*, uint8_t*, int);

    const PixelLayout* m_From;
    const PixelLayout* m_To;
    Path m_Path = kNoPath;
    MoveBytesFunction m_MoveBytes = nullptr;
};
