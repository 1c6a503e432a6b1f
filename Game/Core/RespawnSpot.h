#pragma once
#include "ScriptingAPI/Vectors.h"

// Where a player may come back into the match: random points of the arena's inner square, each
// tried with a keep-out radius around every player that shrinks with the attempts, away from the
// world object (2.5 units) and, when it has one, from the world object's target point (more than
// 2.0 units). The search gives up after kMaxAttempts and takes the last point tried, with one
// warning, so a covered arena costs a bounded time instead of a hung frame.
namespace Game
{
struct RespawnKeepOut
{
    using Vector3 = QuorlEngine::Vector3;

    bool hasObject = false;
    Vector3 object = {};
    // A spot at least this far from the object is clear of it.
    float objectClearance = 2.5f;
    bool hasTarget = false;
    Vector3 target = {};
    // A spot more than this far from the target is clear of it.
    float targetClearance = 2.0f;
};

inline constexpr int kMaxRespawnAttempts = 1000;

QuorlEngine::Vector3 FindRespawnSpot(const RespawnKeepOut& keepOut);
}
