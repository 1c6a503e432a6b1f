#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Image/PixelImageView.h"

// One pixel of an uncompressed image as a colour, in the format's memory order. Narrowing to fewer
// bits keeps the top bits; widening replicates them; missing channels read as 1 (255). Formats the
// functions do not take log an error and leave the pixel (or the output) unwritten.

// The errors of pixel writes and reads in a format they do not take.
extern const char kUnsupportedPixelWriteFormatMessage[];
extern const char kUnsupportedPixelReadFormatMessage[];

// 8-bit colour into Alpha8, the 4444 and 565 formats, the 24- and 32-bit byte orders, and the
// half and float formats (byte / 255; halves truncate).
void SetPixelColor32(uint8_t* pixel, ColorRGBA32 color, TextureFormat format);
// Float colour: channels clamped to [0, 1] and rounded for the integer formats, halves truncated,
// floats copied.
void SetPixelColor(uint8_t* pixel, const ColorRGBAf& color, TextureFormat format);
// False (logging) for a format it does not read; the output is then untouched.
bool GetPixelColor32(const uint8_t* pixel, TextureFormat format, ColorRGBA32& color);
bool GetPixelColor(const uint8_t* pixel, TextureFormat format, ColorRGBAf& color);

// Writes one pixel of the view; coordinates outside it are clamped into it with clamp, else
// wrapped around (repeat).
void SetImagePixel(const PixelImageView& image, int x, int y, bool clamp, const ColorRGBAf& color);

// A float colour as bytes: each channel clamped to [0, 1], x 255 + 0.5, truncated.
ColorRGBA32 ColorToRGBA32(const ColorRGBAf& color);
