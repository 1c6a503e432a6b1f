#pragma once
#include <cstdint>
#include <vector>

class Transform;

// A wind zone as the particle systems read it: its transform (position and forward axis), its
// kind, radius and strength with its pulse.
struct WindZone
{
    enum Kind : int32_t
    {
        kDirectional = 0,
        kSpherical = 1,
    };

    Transform* transform = nullptr;
    int32_t kind = kDirectional;
    float radius = 20.0f;
    float windMain = 1.0f;
    float windPulseMagnitude = 0.5f;
    float windPulseFrequency = 0.01f;
};

// The active wind zones in the order they became active. Main thread only; update jobs read the
// zones only between a system's preparation and the end of its update.
std::vector<const WindZone*>& GetActiveWindZones();
void AddActiveWindZone(const WindZone& zone);
void RemoveActiveWindZone(const WindZone& zone);
