#pragma once
#include <algorithm>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

// Surface properties of shapes. Pairs combine the two materials' values by the mode of higher
// precedence (average < min < multiply < max).
namespace PhysicsKit
{
class Material
{
public:
    Material(float staticFriction, float dynamicFriction, float restitution)
        : m_StaticFriction(staticFriction), m_DynamicFriction(dynamicFriction), m_Restitution(restitution) {}

    float getStaticFriction() const { return m_StaticFriction; }
    float getDynamicFriction() const { return m_DynamicFriction; }
    float getRestitution() const { return m_Restitution; }
    CombineMode getFrictionCombineMode() const { return m_FrictionCombine; }
    CombineMode getRestitutionCombineMode() const { return m_RestitutionCombine; }
    void setStaticFriction(float value) { m_StaticFriction = value; }
    void setDynamicFriction(float value) { m_DynamicFriction = value; }
    void setRestitution(float value) { m_Restitution = value; }
    void setFrictionCombineMode(CombineMode mode) { m_FrictionCombine = mode; }
    void setRestitutionCombineMode(CombineMode mode) { m_RestitutionCombine = mode; }

private:
    float m_StaticFriction;
    float m_DynamicFriction;
    float m_Restitution;
    CombineMode m_FrictionCombine = kCombineAverage;
    CombineMode m_RestitutionCombine = kCombineAverage;
};

// The value of a pair of materials' properties under the stronger of their combine modes. Inline:
// every contact point the step adds combines two pairs of values.
inline float CombineMaterialValues(float a, float b, CombineMode modeA, CombineMode modeB)
{
    switch (std::max(modeA, modeB))
    {
    case kCombineMin: return std::min(a, b);
    case kCombineMultiply: return a * b;
    case kCombineMax: return std::max(a, b);
    default: return 0.5f * (a + b);
    }
}
}
