#pragma once
#include "Platform/Vaxo/VaxoRef.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace QuorlEngine
{
struct Transform;
}

namespace Game
{
// Turns its object every frame to face the target's world position, with the world's up: the
// scene light that follows the arena's centre. The scene sets the target; without one every
// frame's update fails with a null reference.
struct LookAtTarget : QuorlEngine::MonoBehaviour
{
    QuorlEngine::Transform* self;
    Vaxo::Ref<QuorlEngine::Transform> target;

    void Awake();
    void Update();
};

// The fields the game's bundle stores for this script, in their stored order (its private fields
// are not stored): the registration declares them from this list and the stored-field test reads
// it, so their order, part of the stored format, stands in this one place.
#define LOOK_AT_TARGET_STORED_FIELDS(run) run(::Game::LookAtTarget, target)

void RegisterLookAtTargetClass(const char* image);
}
