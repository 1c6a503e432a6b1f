#pragma once
#include <cstdint>

// A colour of four bytes, r g b a.
struct ColorBytesRGBA32
{
    uint8_t r, g, b, a;
};

// One colour channel in [0, 1] to a byte, rounding to nearest: at or below 0 (and NaN) gives 0,
// above 1 gives 255.
inline uint8_t UnitFloatToByte(float value)
{
    if (!(value > 0.0f)) // also catches NaN, whose conversion to an integer would be undefined
        return 0;
    if (value > 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

// The float colour to its byte form, channel by channel.
inline ColorBytesRGBA32 ToRGBA32(float r, float g, float b, float a)
{
    return {UnitFloatToByte(r), UnitFloatToByte(g), UnitFloatToByte(b), UnitFloatToByte(a)};
}
