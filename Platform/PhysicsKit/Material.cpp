/*
 * Merges a pair's values under the higher-numbered mode: 0.2 and 0.6 average to 0.4 but multiply
 * to 0.12.
 */
#include "Platform/PhysicsKit/Material.h"

#include <algorithm>

namespace PhysicsKit
{
float CombineMaterialValues(float a, float b, CombineMode modeA, CombineMode modeB)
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
