#pragma once
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Vectors.h"

// The quaternion of a sprite's angles in degrees, bit for bit what Quaternion::Euler gives. The
// sprites that turn every frame are the arena's characters, whose angles are a heading alone: that
// turn is the half-angle rotation about y, made here with one sine and cosine instead of the
// general conversion behind an internal call.
namespace Game
{
QuorlEngine::Quaternion SpriteTurn(QuorlEngine::Vector3 degrees);
}
