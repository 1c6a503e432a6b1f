/*
 * Chains quaternion products and interpolates between two rotations.
 */
#include "Runtime/Core/Math/Quaternionf.h"

void QuaternionProduct3(const Quaternionf& a, const Quaternionf& b, const Quaternionf& c, Quaternionf& out)
{
    out = (a * b) * c;
}

Quaternionf Slerp(const Quaternionf& a, const Quaternionf& b, float t)
{
    Quaternionf to = b;
    float d = Dot(a, b);
    if (d < 0.0f)
    {
        to = b * -1.0f;
        d = -d;
    }
    // Below 0.95 the angle is more than about 0.318 radians, so dividing by its sine does not
    // magnify rounding errors.
    if (d < 0.95f)
    {
        const float angle = std::acos(d);
        const float invSin = 1.0f / std::sin(angle);
        return (a * std::sin((1.0f - t) * angle) + to * std::sin(t * angle)) * invSin;
    }
    return Normalize(a + (to - a) * t);
}
