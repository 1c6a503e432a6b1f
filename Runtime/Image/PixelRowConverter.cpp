/*
 * Converts pixels between formats along a path chosen once, in the constructor, and then followed
 * by each Convert call. Pairs of four-byte formats use a shuffle loop instantiated for that pair,
 * other integer pairs meet in a ColorRGBA32, and pairs with a half or float side meet in a
 * FloatPixel. The last two paths are driven by the PixelLayout of each side, with bits == 0
 * standing for a missing channel. A pair without a path leaves the converter invalid, and Convert
 * then writes nothing.
 */
#include "Runtime/Image/PixelRowConverter.h"

#include <bit>
#include <cstring>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Utilities/HalfPrecision.h"

static_assert(std::endian::native == std::endian::little, "pixel words are read as little-endian integers");

namespace
{
// About 1/255, so byte 255 becomes about 1; FloatToByte's clamp and rounding bring each byte back
// unchanged.
constexpr float kByteToFloat = 0.003921569f;

// Takes one to four bytes. The word starts at zero because a shorter pixel fills just its low end:
// bytes 0x10, 0x20, 0x30 read as 0x302010.
uint32_t ReadWord(const uint8_t* pixel, int bytes)
{
    uint32_t word = 0;
    std::memcpy(&word, pixel, bytes);
    return word;
}

// Stores just the low bytes of the word, so a three-byte pixel leaves the first byte of its
// neighbour alone.
void WriteWord(uint8_t* pixel, int bytes, uint32_t word)
{
    std::memcpy(pixel, &word, bytes);
}

// A channel of 4 to 8 bits widened to 8 by replicating its top bits.
uint8_t WidenChannel(uint32_t word, const PixelChannel& channel, uint8_t absent)
{
    if (channel.bits == 0)
        return absent;
    const uint32_t value = (word & channel.mask) >> channel.shift;
    // For 5 bits, 16 becomes (16 << 3) | (16 >> 2) = 132 and 31 becomes 248 | 7 = 255, so full
    // intensity stays full. At 8 bits the second term is zero. Below 4 bits the right shift would
    // be negative.
    return uint8_t((value << (8 - channel.bits)) | (value >> (2 * channel.bits - 8)));
}

// Drops low bits without rounding, which undoes WidenChannel exactly: 132 >> 3 is 16 again. A
// missing channel adds no bits to the word.
uint32_t NarrowChannel(uint8_t value, const PixelChannel& channel)
{
    return channel.bits == 0 ? 0 : (uint32_t(value) >> (8 - channel.bits)) << channel.shift;
}

// A missing colour channel reads 0 and a missing alpha 255, so an Alpha8 pixel decodes to black
// with its own alpha.
ColorRGBA32 DecodeInteger(const PixelLayout& layout, const uint8_t* pixel)
{
    const uint32_t word = ReadWord(pixel, layout.bytesPerPixel);
    return ColorRGBA32(WidenChannel(word, layout.red, 0), WidenChannel(word, layout.green, 0), WidenChannel(word, layout.blue, 0),
                       WidenChannel(word, layout.alpha, 255));
}

void EncodeInteger(const PixelLayout& layout, uint8_t* pixel, ColorRGBA32 color)
{
    const uint32_t word = NarrowChannel(color.r, layout.red) | NarrowChannel(color.g, layout.green) | NarrowChannel(color.b, layout.blue) |
                          NarrowChannel(color.a, layout.alpha);
    WriteWord(pixel, layout.bytesPerPixel, word);
}

struct FloatPixel
{
    float r, g, b, a;
};

float ReadComponent(const PixelLayout& layout, const uint8_t* pixel, const PixelChannel& channel)
{
    // Missing colours read as 1 here, unlike the 0 of DecodeInteger: an RHalf pixel converted to
    // RGBA32 gets green, blue and alpha of 255.
    if (channel.bits == 0)
        return 1.0f;
    if (layout.kind == kPixelLayoutHalf)
    {
        uint16_t half;
        std::memcpy(&half, pixel + channel.shift * 2, sizeof(half));
        return HalfPrecision::HalfToFloat(half);
    }
    float value;
    std::memcpy(&value, pixel + channel.shift * 4, sizeof(value));
    return value;
}

void WriteComponent(const PixelLayout& layout, uint8_t* pixel, const PixelChannel& channel, float value)
{
    // The pixel has no room for a missing component; writing one would land on component 0, since
    // its shift is 0.
    if (channel.bits == 0)
        return;
    if (layout.kind == kPixelLayoutHalf)
    {
        const uint16_t half = HalfPrecision::ConvertFloatToHalf(value);
        std::memcpy(pixel + channel.shift * 2, &half, sizeof(half));
        return;
    }
    std::memcpy(pixel + channel.shift * 4, &value, sizeof(value));
}

// Clamped to [0, 1] and rounded to a byte; NaN gives 0.
uint8_t FloatToByte(float value)
{
    // A comparison with NaN is false, so the outer test has to be the one that falls to 0; the
    // cast below then sees a value within byte range.
    const float clamped = value > 0.0f ? (value < 1.0f ? value : 1.0f) : 0.0f;
    // The cast truncates, so the added half does the rounding: 0.5 gives 127.5 + 0.5 = 128, and
    // 1.0 gives 255.5, cut to 255.
    return uint8_t(clamped * 255.0f + 0.5f);
}

FloatPixel DecodeAsFloats(const PixelLayout& layout, const uint8_t* pixel)
{
    // Integer pixels pass through 8-bit channels first, so they keep the defaults of DecodeInteger
    // for missing channels.
    if (layout.kind == kPixelLayoutInteger)
    {
        const ColorRGBA32 bytes = DecodeInteger(layout, pixel);
        return {bytes.r * kByteToFloat, bytes.g * kByteToFloat, bytes.b * kByteToFloat, bytes.a * kByteToFloat};
    }
    return {ReadComponent(layout, pixel, layout.red), ReadComponent(layout, pixel, layout.green), ReadComponent(layout, pixel, layout.blue),
            ReadComponent(layout, pixel, layout.alpha)};
}

void EncodeFromFloats(const PixelLayout& layout, uint8_t* pixel, const FloatPixel& color)
{
    // The clamp to [0, 1] applies to integer targets; for float targets values outside that range
    // are stored as they are.
    if (layout.kind == kPixelLayoutInteger)
    {
        EncodeInteger(layout, pixel, ColorRGBA32(FloatToByte(color.r), FloatToByte(color.g), FloatToByte(color.b), FloatToByte(color.a)));
        return;
    }
    WriteComponent(layout, pixel, layout.red, color.r);
    WriteComponent(layout, pixel, layout.green, color.g);
    WriteComponent(layout, pixel, layout.blue, color.b);
    WriteComponent(layout, pixel, layout.alpha, color.a);
}

// Between two four-byte formats with all four channels a conversion only moves bytes. The shifts
// are template arguments so the loop compiles to a few shifts and masks (or a rotate or byte swap).
template<int FromR, int FromG, int FromB, int FromA, int ToR, int ToG, int ToB, int ToA>
void MoveBytes(const uint8_t* source, uint8_t* destination, int count)
{
    // The left rotation that carries red to its new place; adding 32 keeps the remainder from
    // going negative. From RGBA32 to ARGB32, red moves 0 to 8 and alpha 24 to 0, which is (0 - 24
    // + 32) % 32 = 8 as well. One rotate serves when all four channels agree; equal formats give
    // 0, a plain copy.
    constexpr int kRotation = (ToR - FromR + 32) % 32;
    constexpr bool kIsRotation = kRotation == (ToG - FromG + 32) % 32 && kRotation == (ToB - FromB + 32) % 32 &&
                                 kRotation == (ToA - FromA + 32) % 32;
    // A byte swap mirrors each shift s to 24 - s, as from RGBA32 to ABGR32: 0 to 24, 8 to 16, 16
    // to 8 and 24 to 0. RGBA32 to BGRA32 leaves green at 8, so it is neither case and takes the
    // general shuffle.
    constexpr bool kIsByteSwap = ToR == 24 - FromR && ToG == 24 - FromG && ToB == 24 - FromB && ToA == 24 - FromA;
    for (int i = 0; i < count; ++i)
    {
        uint32_t in;
        std::memcpy(&in, source + size_t(i) * 4, 4);
        uint32_t out;
        if constexpr (kIsRotation)
            out = std::rotl(in, kRotation);
        else if constexpr (kIsByteSwap)
            out = __builtin_bswap32(in);
        else
            out = (((in >> FromR) & 0xFF) << ToR) | (((in >> FromG) & 0xFF) << ToG) | (((in >> FromB) & 0xFF) << ToB) |
                  (((in >> FromA) & 0xFF) << ToA);
        std::memcpy(destination + size_t(i) * 4, &out, 4);
    }
}

using MoveBytesFunction = void (*)(const uint8_t*, uint8_t*, int);

// Byte shifts of r, g, b, a in RGBA32, ARGB32, BGRA32 and ABGR32.
template<int Index>
struct FourByteShifts;
// The index has to agree with FourByteIndex, and the shifts with the Bits shifts of the same
// format in PixelLayout.cpp; a mismatch would swap channels without any error.
template<> struct FourByteShifts<0> { static constexpr int r = 0, g = 8, b = 16, a = 24; };
template<> struct FourByteShifts<1> { static constexpr int r = 8, g = 16, b = 24, a = 0; };
template<> struct FourByteShifts<2> { static constexpr int r = 16, g = 8, b = 0, a = 24; };
template<> struct FourByteShifts<3> { static constexpr int r = 24, g = 16, b = 8, a = 0; };

template<int From, int To>
constexpr MoveBytesFunction kMove = &MoveBytes<FourByteShifts<From>::r, FourByteShifts<From>::g, FourByteShifts<From>::b, FourByteShifts<From>::a,
                                               FourByteShifts<To>::r, FourByteShifts<To>::g, FourByteShifts<To>::b, FourByteShifts<To>::a>;

int FourByteIndex(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatRGBA32: return 0;
    case kTexFormatARGB32: return 1;
    case kTexFormatBGRA32: return 2;
    case kTexFormatABGR32: return 3;
    default: return -1;
    }
}

MoveBytesFunction FindByteMove(TextureFormat from, TextureFormat to)
{
    // Rows are the source format and columns the destination, both in FourByteIndex order.
    static constexpr MoveBytesFunction kMoves[4][4] = {
        {kMove<0, 0>, kMove<0, 1>, kMove<0, 2>, kMove<0, 3>},
        {kMove<1, 0>, kMove<1, 1>, kMove<1, 2>, kMove<1, 3>},
        {kMove<2, 0>, kMove<2, 1>, kMove<2, 2>, kMove<2, 3>},
        {kMove<3, 0>, kMove<3, 1>, kMove<3, 2>, kMove<3, 3>},
    };
    const int fromIndex = FourByteIndex(from);
    const int toIndex = FourByteIndex(to);
    // The sign test has to come before the lookup, since -1 would index outside the table. Null
    // sends the constructor on to the slower paths.
    return fromIndex < 0 || toIndex < 0 ? nullptr : kMoves[fromIndex][toIndex];
}

}

bool PixelRowConverter::HasLayout(TextureFormat format)
{
    // Asked before a layout is trusted, because GetPixelLayout answers RGBA32 for formats it has
    // no case for, Raw16 among them.
    return IsImageViewFormat(format) && format != kTexFormatRaw16;
}

// Both layout pointers are set even when the pair is refused; m_Path alone tells whether the
// converter is usable. They point at constants, so there is nothing to free.
PixelRowConverter::PixelRowConverter(TextureFormat from, TextureFormat to) : m_From(&GetPixelLayout(from)), m_To(&GetPixelLayout(to))
{
    if (!HasLayout(from) || !HasLayout(to))
        return;
    // Tried first because it gives the same bytes as the integer path without unpacking channels
    // one at a time.
    m_MoveBytes = FindByteMove(from, to);
    if (m_MoveBytes != nullptr)
        m_Path = kMoveBytes;
    else if (IsHalfOrFloatFormat(from) || IsHalfOrFloatFormat(to))
        m_Path = kThroughFloats;
    else
        m_Path = kIntegers;
}

// Reads count source pixels and writes count destination pixels, front to back; a count of zero or
// less does nothing. The buffers must not overlap when the pixel grows: from RGB565 to RGBA32 in
// place, writing pixel 0 would cover bytes 2 and 3, where source pixel 1 still waits.
void PixelRowConverter::Convert(const uint8_t* source, uint8_t* destination, int count) const
{
    const int fromBytes = m_From->bytesPerPixel;
    const int toBytes = m_To->bytesPerPixel;
    switch (m_Path)
    {
    case kMoveBytes:
        m_MoveBytes(source, destination, count);
        break;
    case kIntegers:
        for (int i = 0; i < count; ++i)
            EncodeInteger(*m_To, destination + i * toBytes, DecodeInteger(*m_From, source + i * fromBytes));
        break;
    case kThroughFloats:
        for (int i = 0; i < count; ++i)
            EncodeFromFloats(*m_To, destination + i * toBytes, DecodeAsFloats(*m_From, source + i * fromBytes));
        break;
    case kNoPath:
        break;
    }
}
