#pragma once
#include <cstdint>

// A light's quadratic attenuation factor at its range: lights without the texture attenuate by
// 1 / (1 + 25 d^2 / range^2) too.
constexpr float kQuadraticAttenuationAtRange = 25.0f;

// The falloff of the built-in attenuation texture at x, the squared distance over the squared
// range: 1 / (1 + 25 x), fading linearly to 0 between 80 % and 100 % of the range.
float AttenuationCurve(float x);

// The exact texel values of the built-in lookup and noise textures; shaders depend on them.
namespace BuiltinTextureContents
{
// The 16x16 random-rotation noise, RGBA bytes in fill order, from the fixed xorshift128 seed.
void FillRandomRotation(uint8_t* rgba, int texelCount);
// Halo intensity byte of texel (x, y) of a width x height texture: 0 outside the unit disc.
uint8_t HaloByte(int x, int y, int width, int height);
// Light attenuation at texel x of a width-texel ramp, in [0, 1].
float Attenuation(int x, int width);
// N·H by roughness at texel (x, y), sRGB-encoded, in [0, 1].
float NHxRoughness(int x, int y, int width, int height);
// The 16 dither layers of 4x4 bytes (0 or 255), layer after layer.
void FillDitherLayers(uint8_t* bytes);

// A value in [0, 1] as an 8-bit and a 16-bit texel.
uint8_t ToUnorm8(float value);
uint16_t ToUnorm16(float value);
}
