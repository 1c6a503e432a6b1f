#include "Runtime/Image/PixelColor.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/FloatToHalf.h"
#include "Runtime/Core/Utilities/HalfPrecision.h"
#include "Runtime/Objects/ColorToBytes.h"

const char kUnsupportedPixelWriteFormatMessage[] =
    "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or one of float formats";
const char kUnsupportedPixelReadFormatMessage[] = "Unsupported texture format - needs to be ARGB32, RGBA32, BGRA32, RGB24, "
                                                  "Alpha8, RGBAFloat, RGBAHalf or one of supported compressed formats.";

namespace
{
// Where the channels of a byte-per-channel format sit (-1: absent).
struct ByteOrder
{
    int8_t r, g, b, a;
};

bool GetByteOrder(TextureFormat format, ByteOrder& order)
{
    switch (format)
    {
    case kTexFormatAlpha8: order = {-1, -1, -1, 0}; return true;
    case kTexFormatRGB24: order = {0, 1, 2, -1}; return true;
    case kTexFormatBGR24: order = {2, 1, 0, -1}; return true;
    case kTexFormatRGBA32: order = {0, 1, 2, 3}; return true;
    case kTexFormatARGB32: order = {1, 2, 3, 0}; return true;
    case kTexFormatBGRA32: order = {2, 1, 0, 3}; return true;
    case kTexFormatABGR32: order = {3, 2, 1, 0}; return true;
    default: return false;
    }
}

// Channels of the half and float formats: how many, and whether it is a half format.
int HalfOrFloatChannels(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatRHalf: case kTexFormatRFloat: return 1;
    case kTexFormatRGHalf: case kTexFormatRGFloat: return 2;
    case kTexFormatRGBFloat: return 3;
    case kTexFormatRGBAHalf: case kTexFormatRGBAFloat: return 4;
    default: return 0;
    }
}

void StoreUint16(uint8_t* pixel, int value)
{
    const uint16_t bits = uint16_t(value);
    std::memcpy(pixel, &bits, 2);
}

int LoadUint16(const uint8_t* pixel)
{
    uint16_t bits;
    std::memcpy(&bits, pixel, 2);
    return bits;
}

// The channels in r, g, b, a order into a half or float pixel.
void StoreHalfOrFloatChannels(uint8_t* pixel, const float* channels, TextureFormat format)
{
    const int count = HalfOrFloatChannels(format);
    for (int c = 0; c < count; ++c)
    {
        if (IsHalfFloatFormat(format))
            StoreUint16(pixel + c * 2, FloatToHalf(channels[c]));
        else
            std::memcpy(pixel + c * 4, &channels[c], 4);
    }
}

bool LoadHalfOrFloatChannels(const uint8_t* pixel, TextureFormat format, ColorRGBAf& color)
{
    const int count = HalfOrFloatChannels(format);
    if (count == 0)
        return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (int c = 0; c < count; ++c)
    {
        if (IsHalfFloatFormat(format))
            channels[c] = HalfPrecision::HalfToFloat(uint16_t(LoadUint16(pixel + c * 2)));
        else
            std::memcpy(&channels[c], pixel + c * 4, 4);
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// trunc(v x max + 0.5) with v clamped to [0, 1].
int UnitToBits(float value, int max)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return max;
    return int(value * float(max) + 0.5f);
}

int Pack4444(bool alphaFirst, int r, int g, int b, int a)
{
    return alphaFirst ? (a << 12) | (r << 8) | (g << 4) | b : (r << 12) | (g << 8) | (b << 4) | a;
}

// The four nibbles of a 4444 pixel in r, g, b, a order; false for the other formats.
bool Load4444(const uint8_t* pixel, TextureFormat format, int* nibbles)
{
    if (format != kTexFormatARGB4444 && format != kTexFormatRGBA4444)
        return false;
    const int bits = LoadUint16(pixel);
    const int n3 = (bits >> 12) & 15, n2 = (bits >> 8) & 15, n1 = (bits >> 4) & 15, n0 = bits & 15;
    if (format == kTexFormatARGB4444)
        nibbles[0] = n2, nibbles[1] = n1, nibbles[2] = n0, nibbles[3] = n3;
    else
        nibbles[0] = n3, nibbles[1] = n2, nibbles[2] = n1, nibbles[3] = n0;
    return true;
}

void StoreBytes(uint8_t* pixel, const ByteOrder& order, ColorRGBA32 color)
{
    if (order.r >= 0) pixel[order.r] = color.r;
    if (order.g >= 0) pixel[order.g] = color.g;
    if (order.b >= 0) pixel[order.b] = color.b;
    if (order.a >= 0) pixel[order.a] = color.a;
}

int WrapCoordinate(int value, int size)
{
    if (size <= 0)
        return 0;
    const int wrapped = value % size;
    return wrapped < 0 ? wrapped + size : wrapped;
}
} // namespace

ColorRGBA32 ColorToRGBA32(const ColorRGBAf& color)
{
    return {UnitFloatToByte(color.r), UnitFloatToByte(color.g), UnitFloatToByte(color.b), UnitFloatToByte(color.a)};
}

void SetPixelColor32(uint8_t* pixel, ColorRGBA32 color, TextureFormat format)
{
    ByteOrder order;
    if (GetByteOrder(format, order))
        return StoreBytes(pixel, order, color);
    switch (format)
    {
    case kTexFormatARGB4444:
    case kTexFormatRGBA4444:
        return StoreUint16(pixel, Pack4444(format == kTexFormatARGB4444, color.r >> 4, color.g >> 4, color.b >> 4, color.a >> 4));
    case kTexFormatRGB565: return StoreUint16(pixel, ((color.r >> 3) << 11) | ((color.g >> 2) << 5) | (color.b >> 3));
    default: break;
    }
    if (HalfOrFloatChannels(format) == 0)
        return ErrorString(kUnsupportedPixelWriteFormatMessage);
    const float channels[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    StoreHalfOrFloatChannels(pixel, channels, format);
}

void SetPixelColor(uint8_t* pixel, const ColorRGBAf& color, TextureFormat format)
{
    ByteOrder order;
    if (GetByteOrder(format, order))
        return StoreBytes(pixel, order, ColorToRGBA32(color));
    switch (format)
    {
    case kTexFormatARGB4444:
    case kTexFormatRGBA4444:
        return StoreUint16(pixel, Pack4444(format == kTexFormatARGB4444, UnitToBits(color.r, 15), UnitToBits(color.g, 15),
                                           UnitToBits(color.b, 15), UnitToBits(color.a, 15)));
    case kTexFormatRGB565:
        return StoreUint16(pixel, (UnitToBits(color.r, 31) << 11) | (UnitToBits(color.g, 63) << 5) | UnitToBits(color.b, 31));
    case kTexFormatARGBFloat:
    {
        const float channels[4] = {color.a, color.r, color.g, color.b};
        std::memcpy(pixel, channels, sizeof(channels));
        return;
    }
    default: break;
    }
    if (HalfOrFloatChannels(format) == 0)
        return ErrorString(kUnsupportedPixelWriteFormatMessage);
    const float channels[4] = {color.r, color.g, color.b, color.a};
    StoreHalfOrFloatChannels(pixel, channels, format);
}

bool GetPixelColor32(const uint8_t* pixel, TextureFormat format, ColorRGBA32& color)
{
    ByteOrder order;
    if (format != kTexFormatABGR32 && GetByteOrder(format, order))
    {
        color = {order.r >= 0 ? pixel[order.r] : uint8_t(255), order.g >= 0 ? pixel[order.g] : uint8_t(255),
                 order.b >= 0 ? pixel[order.b] : uint8_t(255), order.a >= 0 ? pixel[order.a] : uint8_t(255)};
        return true;
    }
    int nibbles[4];
    if (Load4444(pixel, format, nibbles))
    {
        color = {uint8_t(nibbles[0] * 17), uint8_t(nibbles[1] * 17), uint8_t(nibbles[2] * 17), uint8_t(nibbles[3] * 17)};
        return true;
    }
    if (format == kTexFormatRGB565)
    {
        const int bits = LoadUint16(pixel), r = bits >> 11, g = (bits >> 5) & 63, b = bits & 31;
        color = {uint8_t((r << 3) | (r >> 2)), uint8_t((g << 2) | (g >> 4)), uint8_t((b << 3) | (b >> 2)), 255};
        return true;
    }
    ColorRGBAf floats;
    if (format == kTexFormatARGBFloat || HalfOrFloatChannels(format) != 0)
    {
        GetPixelColor(pixel, format, floats);
        color = ColorToRGBA32(floats);
        return true;
    }
    ErrorString(kUnsupportedPixelReadFormatMessage);
    return false;
}

bool GetPixelColor(const uint8_t* pixel, TextureFormat format, ColorRGBAf& color)
{
    ByteOrder order;
    if (format != kTexFormatABGR32 && GetByteOrder(format, order))
    {
        ColorRGBA32 bytes;
        GetPixelColor32(pixel, format, bytes);
        color = {bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, bytes.a / 255.0f};
        return true;
    }
    int nibbles[4];
    if (Load4444(pixel, format, nibbles))
    {
        color = {nibbles[0] / 15.0f, nibbles[1] / 15.0f, nibbles[2] / 15.0f, nibbles[3] / 15.0f};
        return true;
    }
    switch (format)
    {
    case kTexFormatRGB565:
    {
        const int bits = LoadUint16(pixel);
        color = {(bits >> 11) / 31.0f, ((bits >> 5) & 63) / 63.0f, (bits & 31) / 31.0f, 1.0f};
        return true;
    }
    case kTexFormatARGBFloat:
    {
        float channels[4];
        std::memcpy(channels, pixel, sizeof(channels));
        color = {channels[1], channels[2], channels[3], channels[0]};
        return true;
    }
    default: break;
    }
    if (LoadHalfOrFloatChannels(pixel, format, color))
        return true;
    ErrorString(kUnsupportedPixelReadFormatMessage);
    return false;
}

void SetImagePixel(const PixelImageView& image, int x, int y, bool clamp, const ColorRGBAf& color)
{
    if (!image.HasData())
        return;
    if (clamp)
    {
        x = std::clamp(x, 0, image.width - 1);
        y = std::clamp(y, 0, image.height - 1);
    }
    else
    {
        x = WrapCoordinate(x, image.width);
        y = WrapCoordinate(y, image.height);
    }
    SetPixelColor(image.Row(y) + ptrdiff_t(x) * GetBytesPerPixel(image.format), color, image.format);
}
