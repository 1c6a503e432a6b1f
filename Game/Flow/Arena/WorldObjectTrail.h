#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

// What the world object was at one moment: the game clock, its position, the velocity the sprite
// layer keeps for its sprite and its look. The trail keeps the current record and the one before.
namespace Game
{
struct WorldObjectSnapshot
{
    float time;
    QuorlEngine::Vector3 position;
    QuorlEngine::Vector3 velocity;
    int32_t visual;

    // A record of now: the current game clock, nowhere, at rest, hidden.
    static WorldObjectSnapshot Now();
};

struct WorldObjectTrail : VObject
{
    WorldObjectSnapshot current;
    WorldObjectSnapshot previous;

    static WorldObjectTrail* New();
};

void RegisterWorldObjectTrail(const char* image);
}
