#pragma once
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
struct GameObject;
}

// Falling off the arena's edge: a push outward from the centre, the motion slowed to a drift and
// the model tumbling until the ring-out respawns the character.
namespace Game
{
struct Character;

struct CharacterFallState : VObject
{
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kOutwardPush = 0.05f;
    static constexpr float kDriftFactor = 0.3f;

    Character* owner;
    QuorlEngine::GameObject* model;
    // Degrees per update.
    QuorlEngine::Vector3 spin;
    // The sprite's motion factor before the fall, given back when the fall ends, so a respawned
    // character moves as freely as before.
    float motionFactor;

    static CharacterFallState* New();
    void Enter(VObject* ownerObject);
    void Execute();
    void Exit();
};

void RegisterCharacterFallState(const char* image);
}
