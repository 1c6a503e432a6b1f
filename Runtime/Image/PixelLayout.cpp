/*
 * Describes at compile time where each channel of a pixel sits and hands those descriptions out by
 * format. Bits builds the channels of packed integer formats and Component those of half and float
 * formats; Integer and Components assemble them into one constant per format. GetPixelLayout
 * returns a reference to such a constant, so a caller may keep its address, as PixelRowConverter
 * does.
 */
#include "Runtime/Image/PixelLayout.h"

namespace
{
// Zero bits marks a channel the format lacks; the converter tests bits before it uses shift or
// mask.
constexpr PixelChannel kNone = {0, 0, 0};

// Bits(5, 11) gives (32 - 1) << 11 = 0xF800. bits has to stay below 32, or the shift of 1u is
// undefined.
constexpr PixelChannel Bits(uint8_t bits, uint8_t shift)
{
    return {bits, shift, ((1u << bits) - 1u) << shift};
}

// Here shift counts components, not bits: the reader multiplies it by the component size, so
// Component(3) of a half format starts at byte 6.
constexpr PixelChannel Component(uint8_t index)
{
    return {1, index, 1u << index};
}

// Alpha comes before red, in the field order of PixelLayout. The channels share one type, so
// swapped arguments would still compile.
constexpr PixelLayout Integer(int bytes, PixelChannel a, PixelChannel r, PixelChannel g, PixelChannel b)
{
    return {kPixelLayoutInteger, bytes, kNone, a, r, g, b};
}

constexpr PixelLayout Components(PixelLayoutKind kind, int bytes, PixelChannel a, PixelChannel r, PixelChannel g, PixelChannel b)
{
    return {kind, bytes, kNone, a, r, g, b};
}

constexpr PixelLayout kAlpha8 = Integer(1, Bits(8, 0), kNone, kNone, kNone);
constexpr PixelLayout kARGB4444 = Integer(2, Bits(4, 12), Bits(4, 8), Bits(4, 4), Bits(4, 0));
constexpr PixelLayout kRGB24 = Integer(3, kNone, Bits(8, 0), Bits(8, 8), Bits(8, 16));
constexpr PixelLayout kRGBA32 = Integer(4, Bits(8, 24), Bits(8, 0), Bits(8, 8), Bits(8, 16));
// Shift 0 is the first byte in memory, so alpha leads here, while kARGB4444 has its alpha in the
// word's top four bits, which lie in the second byte.
constexpr PixelLayout kARGB32 = Integer(4, Bits(8, 0), Bits(8, 8), Bits(8, 16), Bits(8, 24));
constexpr PixelLayout kARGBFloat = Components(kPixelLayoutFloat, 16, Component(0), Component(1), Component(2), Component(3));
constexpr PixelLayout kRGB565 = Integer(2, kNone, Bits(5, 11), Bits(6, 5), Bits(5, 0));
constexpr PixelLayout kBGR24 = Integer(3, kNone, Bits(8, 16), Bits(8, 8), Bits(8, 0));
constexpr PixelLayout kRGBA4444 = Integer(2, Bits(4, 0), Bits(4, 12), Bits(4, 8), Bits(4, 4));
constexpr PixelLayout kBGRA32 = Integer(4, Bits(8, 24), Bits(8, 16), Bits(8, 8), Bits(8, 0));
constexpr PixelLayout kRHalf = Components(kPixelLayoutHalf, 2, kNone, Component(0), kNone, kNone);
constexpr PixelLayout kRGHalf = Components(kPixelLayoutHalf, 4, kNone, Component(0), Component(1), kNone);
constexpr PixelLayout kRGBAHalf = Components(kPixelLayoutHalf, 8, Component(3), Component(0), Component(1), Component(2));
constexpr PixelLayout kRFloat = Components(kPixelLayoutFloat, 4, kNone, Component(0), kNone, kNone);
constexpr PixelLayout kRGFloat = Components(kPixelLayoutFloat, 8, kNone, Component(0), Component(1), kNone);
constexpr PixelLayout kRGBFloat = Components(kPixelLayoutFloat, 12, kNone, Component(0), Component(1), Component(2));
constexpr PixelLayout kRGBAFloat = Components(kPixelLayoutFloat, 16, Component(3), Component(0), Component(1), Component(2));
constexpr PixelLayout kABGR32 = Integer(4, Bits(8, 0), Bits(8, 24), Bits(8, 16), Bits(8, 8));
}

const PixelLayout& GetPixelLayout(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8: return kAlpha8;
    case kTexFormatARGB4444: return kARGB4444;
    case kTexFormatRGB24: return kRGB24;
    case kTexFormatARGB32: return kARGB32;
    case kTexFormatARGBFloat: return kARGBFloat;
    case kTexFormatRGB565: return kRGB565;
    case kTexFormatBGR24: return kBGR24;
    case kTexFormatRGBA4444: return kRGBA4444;
    case kTexFormatBGRA32: return kBGRA32;
    case kTexFormatRHalf: return kRHalf;
    case kTexFormatRGHalf: return kRGHalf;
    case kTexFormatRGBAHalf: return kRGBAHalf;
    case kTexFormatRFloat: return kRFloat;
    case kTexFormatRGFloat: return kRGFloat;
    case kTexFormatRGBFloat: return kRGBFloat;
    case kTexFormatRGBAFloat: return kRGBAFloat;
    case kTexFormatABGR32: return kABGR32;
    // RGBA32 itself also lands here, so the answer doesn't tell whether the format was known;
    // PixelRowConverter::HasLayout is asked for that.
    default: return kRGBA32;
    }
}
