#pragma once
#include <bit>
#include <cmath>
#include <cstdint>

#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Vectors.h"

// The quaternion of a sprite's angles in degrees, bit for bit what Quaternion::Euler gives. The
// sprites that turn every frame are the arena's characters, whose angles are a heading alone: that
// turn is the half-angle rotation about y, made here with one sine and cosine instead of the
// general conversion behind an internal call. Inline: a turning character makes one every frame.
namespace Game
{
namespace SpriteTurnRules
{
// Both angles are +0: their bits are all clear.
inline bool ArePositiveZeros(float a, float b) { return (std::bit_cast<uint32_t>(a) | std::bit_cast<uint32_t>(b)) == 0; }
// Neither zero nor infinite nor NaN, told by the magnitude's bits alone: 0 wraps round below and
// the infinities and NaNs lie above the largest finite magnitude.
inline bool IsFiniteNonZero(float value)
{
    constexpr uint32_t kMagnitudeBits = 0x7fffffffu;
    constexpr uint32_t kLargestFinite = 0x7f7fffffu;
    return (std::bit_cast<uint32_t>(value) & kMagnitudeBits) - 1u < kLargestFinite;
}
}

// The general conversion makes a turn about y alone its axis rotation only when the other angles
// are +0 and the heading is finite and not zero: a -0 or a non-finite angle can change the sign of
// a zero or spread a NaN through its product, so those go the general way.
inline QuorlEngine::Quaternion SpriteTurn(QuorlEngine::Vector3 degrees)
{
    using namespace SpriteTurnRules;
    const float heading = degrees.y * QuorlEngine::kDegreesToRadians;
    // One turn for both ways, so the frame keeps a single copy of it.
    QuorlEngine::Quaternion turn {0.0f, 0.0f, 0.0f, 0.0f};
    if (!ArePositiveZeros(degrees.x, degrees.z) || !IsFiniteNonZero(heading)) [[unlikely]]
        turn = QuorlEngine::Quaternion::Euler(degrees);
    else
        // glibc's sincosf, which a sine and cosine of one angle compile to anyway, written
        // straight into the turn.
        ::sincosf(heading * 0.5f, &turn.y, &turn.w);
    return turn;
}
}
