#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBA32.h"

// 8-bit colour arithmetic of gradients and the particle colour modules.

// Per channel a + floor((b - a) * r8 / 256), r8 in 0..255: one step short of b where they differ.
// (The shift of a negative product rounds down, as the floor asks.)
inline ColorRGBA32 Lerp8(ColorRGBA32 a, ColorRGBA32 b, uint32_t r8)
{
    const int32_t r = static_cast<int32_t>(r8);
    auto channel = [r](uint8_t from, uint8_t to) {
        return static_cast<uint8_t>(from + (((static_cast<int32_t>(to) - from) * r) >> 8));
    };
    return ColorRGBA32(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), channel(a.a, b.a));
}

// The tint of a particle colour p by g: per channel (p * (g + 1)) >> 8.
inline ColorRGBA32 MultiplyColor32(ColorRGBA32 p, ColorRGBA32 g)
{
    return ColorRGBA32(static_cast<uint8_t>((p.r * (g.r + 1)) >> 8), static_cast<uint8_t>((p.g * (g.g + 1)) >> 8),
                       static_cast<uint8_t>((p.b * (g.b + 1)) >> 8), static_cast<uint8_t>((p.a * (g.a + 1)) >> 8));
}
