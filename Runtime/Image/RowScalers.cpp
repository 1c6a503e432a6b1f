/*
 * Produces one output row of a scaled image from one or two source rows, and picks the routine for
 * a format. Horizontal positions are 16.16 fixed point: output i samples startX + i * stepX, whose
 * high part names a source pixel and whose low 16 bits are the blend fraction. Point routines copy
 * a pixel from the upper row; bilinear ones blend horizontally in both rows, then vertically by
 * fy. Callers get a routine from one of the two Find functions, which return null for formats they
 * don't handle.
 */
#include "Runtime/Image/RowScalers.h"

#include <algorithm>
#include <cstring>

namespace
{
// The source pixel of output i and its right neighbour (the last pixel stands in past the end).
struct SourcePair
{
    int left;
    int right;
    uint32_t fraction;
};

// A position of 0x28000 is 2.5: left 2, right 3, fraction 0x8000. At the last pixel both indices
// are the same, so blending returns that pixel. sourceWidth must be at least 1, because std::clamp
// needs its bounds in order.
SourcePair PairAt(const ScaleRowInput& in, int i)
{
    const int64_t x = in.startX + i * in.stepX;
    const int last = in.sourceWidth - 1;
    const int left = std::clamp(int(x >> 16), 0, last);
    return {left, std::min(left + 1, last), uint32_t(x & 0xFFFF)};
}

// The position is cut down, not rounded, so 2.99 still picks pixel 2; an offset to pixel centres
// has to be part of startX already. The lower row and fy are not read.
template<int Bytes>
void PointRow(const ScaleRowInput& in)
{
    for (int i = 0; i < in.count; ++i)
    {
        const int64_t x = in.startX + i * in.stepX;
        const int index = std::clamp(int(x >> 16), 0, in.sourceWidth - 1);
        std::memcpy(in.output + i * Bytes, in.upper + index * Bytes, Bytes);
    }
}

// Truncates, so weight 0 returns a exactly, while the largest weight stops short of b: from 0 to
// 255 at 255 of 256 gives 65025 >> 8 = 254.
uint32_t Lerp(uint32_t a, uint32_t b, uint32_t weight, int precisionBits)
{
    return (a * ((1u << precisionBits) - weight) + b * weight) >> precisionBits;
}

// Each byte independently, weights out of 256.
template<int Bytes>
void BilinearBytesRow(const ScaleRowInput& in)
{
    // fy is a fraction of 65536; its top eight bits become the weight.
    const uint32_t wy = uint32_t(in.fy) >> 8;
    for (int i = 0; i < in.count; ++i)
    {
        const SourcePair pair = PairAt(in, i);
        const uint32_t wx = pair.fraction >> 8;
        const uint8_t* upperLeft = in.upper + pair.left * Bytes;
        const uint8_t* upperRight = in.upper + pair.right * Bytes;
        const uint8_t* lowerLeft = in.lower + pair.left * Bytes;
        const uint8_t* lowerRight = in.lower + pair.right * Bytes;
        uint8_t* out = in.output + i * Bytes;
        for (int c = 0; c < Bytes; ++c)
        {
            // Each of the three blends truncates. BilinearFourBytesRow blends in the same order,
            // and another order could change the low bit of a result.
            const uint32_t top = Lerp(upperLeft[c], upperRight[c], wx, 8);
            const uint32_t bottom = Lerp(lowerLeft[c], lowerRight[c], wx, 8);
            out[c] = uint8_t(Lerp(top, bottom, wy, 8));
        }
    }
}

// Four bytes as two pairs of channels in the lanes of one word: each lane's weighted sum fits in
// 16 bits, so the shift and mask truncate every channel exactly as one at a time would.
uint32_t LerpLanes(uint32_t a, uint32_t b, uint32_t weight)
{
    // A lane's sum is at most 255 * 256 = 65280, so nothing carries into the lane above. The mask
    // clears the upper lane's fraction bits, which the shift drops into bits 8 to 15.
    return ((a * (256 - weight) + b * weight) >> 8) & 0x00FF00FF;
}

// The odd bytes are moved down before the multiplication, since a top byte multiplied in place
// would overflow 32 bits, and moved back up afterwards.
uint32_t LerpFourBytes(uint32_t a, uint32_t b, uint32_t weight)
{
    return LerpLanes(a & 0x00FF00FF, b & 0x00FF00FF, weight) | (LerpLanes((a >> 8) & 0x00FF00FF, (b >> 8) & 0x00FF00FF, weight) << 8);
}

// Gives the bytes BilinearBytesRow<4> would give, with four channels blended at once. Adding stepX
// on each turn reaches the same positions as PairAt, as integer steps gather no rounding error.
void BilinearFourBytesRow(const ScaleRowInput& in)
{
    const uint32_t wy = uint32_t(in.fy) >> 8;
    const int last = in.sourceWidth - 1;
    const uint8_t* upper = in.upper;
    const uint8_t* lower = in.lower;
    uint8_t* output = in.output;
    int64_t x = in.startX;
    for (int i = 0; i < in.count; ++i, x += in.stepX)
    {
        const int left = std::clamp(int(x >> 16), 0, last);
        const int right = left < last ? left + 1 : last;
        const uint32_t wx = uint32_t(x & 0xFFFF) >> 8;
        uint32_t upperLeft, upperRight, lowerLeft, lowerRight;
        std::memcpy(&upperLeft, upper + left * 4, 4);
        std::memcpy(&upperRight, upper + right * 4, 4);
        std::memcpy(&lowerLeft, lower + left * 4, 4);
        std::memcpy(&lowerRight, lower + right * 4, 4);
        const uint32_t out = LerpFourBytes(LerpFourBytes(upperLeft, upperRight, wx), LerpFourBytes(lowerLeft, lowerRight, wx), wy);
        std::memcpy(output + i * 4, &out, 4);
    }
}

// 16-bit pixels whose fields are interpolated with weights of PrecisionBits (5 for RGB565, 4 for
// the 4-bit formats).
template<int PrecisionBits, uint16_t... Masks>
void BilinearPacked16Row(const ScaleRowInput& in)
{
    // With 5 bits of precision 11 are dropped, so a fraction of 0x8000 becomes a weight of 16 out
    // of 32.
    constexpr int kDropBits = 16 - PrecisionBits;
    const uint32_t wy = uint32_t(in.fy) >> kDropBits;
    const uint16_t* upper = reinterpret_cast<const uint16_t*>(in.upper);
    const uint16_t* lower = reinterpret_cast<const uint16_t*>(in.lower);
    for (int i = 0; i < in.count; ++i)
    {
        const SourcePair pair = PairAt(in, i);
        const uint32_t wx = pair.fraction >> kDropBits;
        uint16_t upperLeft, upperRight, lowerLeft, lowerRight;
        // The pointers are 16-bit, so adding a pixel index already steps by two bytes; no further
        // scaling belongs here.
        std::memcpy(&upperLeft, upper + pair.left, 2);
        std::memcpy(&upperRight, upper + pair.right, 2);
        std::memcpy(&lowerLeft, lower + pair.left, 2);
        std::memcpy(&lowerRight, lower + pair.right, 2);
        uint32_t out = 0;
        for (uint32_t mask : {uint32_t(Masks)...})
        {
            // Fields are blended where they lie in the word, and the mask cuts off what falls
            // below them. Green 0 and 0x0020 at weight 16 of 32 give 0x0010, which would leak into
            // blue, and is masked to 0.
            const uint32_t top = Lerp(upperLeft & mask, upperRight & mask, wx, PrecisionBits) & mask;
            const uint32_t bottom = Lerp(lowerLeft & mask, lowerRight & mask, wx, PrecisionBits) & mask;
            out |= Lerp(top, bottom, wy, PrecisionBits) & mask;
        }
        const uint16_t word = uint16_t(out);
        std::memcpy(in.output + i * 2, &word, 2);
    }
}
}

// Pixels are copied whole, so their size is all that counts and formats of equal size share a
// routine. Sizes other than 1 to 4 bytes get null.
RowScaler FindPointRowScaler(TextureFormat format)
{
    switch (GetBytesPerPixel(format))
    {
    case 1: return &PointRow<1>;
    case 2: return &PointRow<2>;
    case 3: return &PointRow<3>;
    case 4: return &PointRow<4>;
    default: return nullptr;
    }
}

// Blending has to know where the fields end, so pixel size isn't enough: RGB565 and ARGB4444 both
// take two bytes but need different masks.
RowScaler FindBilinearRowScaler(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        return &BilinearBytesRow<1>;
    case kTexFormatRGB24: case kTexFormatBGR24:
        return &BilinearBytesRow<3>;
    // All four bytes are blended alike, so the channel order makes no difference.
    case kTexFormatARGB32: case kTexFormatABGR32: case kTexFormatBGRA32: case kTexFormatRGBA32:
        return &BilinearFourBytesRow;
    case kTexFormatRGB565:
        // The masks match the kRGB565 layout. Green has six bits but is blended with the same
        // 5-bit weights as red and blue.
        return &BilinearPacked16Row<5, 0xF800, 0x07E0, 0x001F>;
    case kTexFormatARGB4444: case kTexFormatRGBA4444:
        return &BilinearPacked16Row<4, 0xF000, 0x0F00, 0x00F0, 0x000F>;
    default:
        return nullptr;
    }
}
