#pragma once
// A 3D reverb zone: inside its minimum distance the listener hears its properties fully, between
// minimum and maximum they fade out. The SFX reverb unit plays the blend of the active zones and
// the system's own reverb properties.
#include "Platform/AudioKit/AudioKitMemory.h"

namespace AudioKit
{
class Reverb : public KitObject
{
public:
    Result set3DAttributes(const Vector* position, float minDistance, float maxDistance);
    Result get3DAttributes(Vector* position, float* minDistance, float* maxDistance);
    Result setProperties(const ReverbProperties* properties);
    Result getProperties(ReverbProperties* properties);
    Result setActive(bool active);
    Result getActive(bool* active);
    Result release();

    // Kit side.
    explicit Reverb(System* system) : m_System(system) {}
    // How much of this zone the listener hears (0-1).
    float WeightAt(const Vector& listener) const;
    const ReverbProperties& Properties() const { return m_Properties; }
    bool IsActive() const { return m_Active; }

private:
    System* m_System;
    Vector m_Position = {0, 0, 0};
    float m_MinDistance = 0.0f;
    float m_MaxDistance = 0.0f;
    ReverbProperties m_Properties = kReverbPresetOff;
    bool m_Active = true;
};
}
