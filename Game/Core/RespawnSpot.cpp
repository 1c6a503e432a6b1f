/*
 * Draws random points at height 0 and returns the first that passes three tests in turn: free of
 * players, clear of the object, clear of the target.
 */
#include "Game/Core/RespawnSpot.h"

#include <algorithm>

#include "Game/Core/GameState.h"
#include "ScriptingAPI/Debug.h"
#include "ScriptingAPI/Random.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector3;

constexpr float kHalfSquare = 3.0f;

float SquaredDistance(Vector3 a, Vector3 b) { return (a - b).get_sqrMagnitude(); }

bool IsClear(const RespawnKeepOut& keepOut, Vector3 point, int attempt)
{
    // Shrinks by 0.05 an attempt and stops at 0.01: attempt 1 asks for 2.45 units, attempt 30 for
    // 1.0, and from attempt 50 on it stays at 0.01.
    const float radius = std::clamp(2.5f - 0.05f * static_cast<float>(attempt), 0.01f, 2.5f);
    if (!GameState::IsSpotFree(point.x, point.y, point.z, radius))
        return false;
    // Both sides are squared, which spares a square root; the two clearances do not shrink with
    // the attempts.
    if (keepOut.hasObject && SquaredDistance(point, keepOut.object) < keepOut.objectClearance * keepOut.objectClearance)
        return false;
    return !keepOut.hasTarget || SquaredDistance(point, keepOut.target) > keepOut.targetClearance * keepOut.targetClearance;
}
}

Vector3 FindRespawnSpot(const RespawnKeepOut& keepOut)
{
    Vector3 point = {};
    for (int attempt = 1; attempt <= kMaxRespawnAttempts; ++attempt)
    {
        const float x = QuorlEngine::Random::Range(-kHalfSquare, kHalfSquare);
        const float z = QuorlEngine::Random::Range(-kHalfSquare, kHalfSquare);
        point = {x, 0.0f, z};
        if (IsClear(keepOut, point, attempt))
            return point;
    }
    QuorlEngine::Debug::LogWarning("GameState: no free respawn spot after 1000 attempts; the player comes back at the last spot tried");
    return point;
}
}
