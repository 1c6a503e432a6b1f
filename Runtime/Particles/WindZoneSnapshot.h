#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"

// One wind zone as it was at the start of a particle system's update.
struct WindZoneSnapshot
{
    Vector3f position;
    Vector3f direction; // the zone's forward axis, scale included
    int32_t kind;
    float radius;
    float strength;
};
