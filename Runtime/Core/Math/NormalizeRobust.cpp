/*
 * Scales a vector to unit length by way of its largest component and reports the factor applied.
 */
#include "Runtime/Core/Math/NormalizeRobust.h"

#include <cmath>

Vector3f NormalizeRobust(const Vector3f& v, float& invLength)
{
    Vector3f clean = v;
    int largest = 0;
    for (int i = 0; i < 3; ++i)
    {
        if (std::fabs(clean[i]) < 1e-5f)
            clean[i] = 0.0f;
        if (std::fabs(clean[i]) > std::fabs(clean[largest]))
            largest = i;
    }
    const float g = std::fabs(clean[largest]);
    if (g == 0.0f)
    {
        invLength = 0.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }
    // Both ratios lie within [-1, 1], so their squares cannot overflow. For (3, 0, 4), g is 4, n
    // is 0.8 and invLength 0.2.
    const float a = clean[(largest + 1) % 3] / g;
    const float b = clean[(largest + 2) % 3] / g;
    const float n = 1.0f / std::sqrt(a * a + b * b + 1.0f);
    invLength = n / g;
    return clean * invLength;
}
