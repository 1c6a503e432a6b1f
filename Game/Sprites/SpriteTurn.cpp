#include "Game/Sprites/SpriteTurn.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace Game
{
namespace
{
bool IsPositiveZero(float value) { return std::bit_cast<uint32_t>(value) == 0; }
}

// The general conversion makes a turn about y alone its axis rotation only when the other angles
// are +0 and the heading is finite and not zero: a -0 or a non-finite angle can change the sign of
// a zero or spread a NaN through its product, so those go the general way.
QuorlEngine::Quaternion SpriteTurn(QuorlEngine::Vector3 degrees)
{
    const float heading = degrees.y * QuorlEngine::kDegreesToRadians;
    if (!IsPositiveZero(degrees.x) || !IsPositiveZero(degrees.z) || heading == 0.0f || !std::isfinite(heading))
        return QuorlEngine::Quaternion::Euler(degrees);
    const float half = heading * 0.5f;
    return QuorlEngine::Quaternion {0.0f, std::sin(half), 0.0f, std::cos(half)};
}
}
