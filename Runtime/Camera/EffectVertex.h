#pragma once
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Math/Vector3f.h"

// One vertex of the camera-facing light effects (halos and lens flares): view-space position,
// colour and texture coordinate, 24 bytes.
struct EffectVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(EffectVertex) == 24);
