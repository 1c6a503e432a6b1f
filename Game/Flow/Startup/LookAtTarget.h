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

void RegisterLookAtTargetClass(const char* image);
}
