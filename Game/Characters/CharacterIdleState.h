#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
struct GameObject;
}

// Standing by (in the lobby, during a moment of the effect placer): the character drifts to a
// stop and, unless its idle is locked, plays one of four idle clips every four to eight seconds
// before going back to its base idle.
namespace Game
{
struct Character;

struct CharacterIdleState : VObject
{
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kShortestWait = 4.0f;
    static constexpr float kLongestWait = 8.0f;
    static constexpr int32_t kIdleClipCount = 4;

    Character* owner;
    float enterTime;
    float nextIdleTime;
    QuorlEngine::GameObject* model;

    static CharacterIdleState* New();
    void Enter(VObject* ownerObject);
    void Execute();
    void Exit() {}
};

void RegisterCharacterIdleState(const char* image);
}
