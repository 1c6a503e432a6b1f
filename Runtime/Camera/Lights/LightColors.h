#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/ColorRGBAf.h"

// A float colour as 8-bit channels: each clamped to 0..1 and rounded to the nearest step.
ColorRGBA32 ToColorRGBA32(const ColorRGBAf& color);
// In linear colour space, r, g and b of an 8-bit gamma colour converted to linear; alpha is kept.
ColorRGBA32 GammaToActiveColorSpace(const ColorRGBA32& color);
