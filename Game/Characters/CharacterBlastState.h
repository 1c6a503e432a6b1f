#pragma once
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
struct GameObject;
}

// Blown away by a moment of the effect placer: the character tumbles and moves one unit per
// update straight away from the moment's effect point, until the game changes its state.
namespace Game
{
struct Character;

struct CharacterBlastState : VObject
{
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr float kAwayPerUpdate = 1.0f;

    Character* owner;
    QuorlEngine::GameObject* model;
    QuorlEngine::Vector3 spin;
    QuorlEngine::Vector3 blastCentre;

    static CharacterBlastState* New();
    void Enter(VObject* ownerObject);
    void Execute();
    void Exit();
};

void RegisterCharacterBlastState(const char* image);
}
