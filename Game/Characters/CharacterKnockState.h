#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
struct GameObject;
}

// Knocked (and celebrating, which plays the same way): the knock clip plays; from 70% of it on a
// held button dashes at once, and with the button up the character takes control again when the
// clip is over.
namespace Game
{
struct Character;

struct CharacterKnockState : VObject
{
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kResumeShare = 0.7f;

    Character* owner;
    QuorlEngine::GameObject* model;
    float resumeTime;
    float clipLength;
    bool done;
    // Game time of the entry: with the button up, control comes back at entry + clip length.
    float enterTime;

    static CharacterKnockState* New();
    void Enter(VObject* ownerObject);
    void Execute();
    void Exit();
};

void RegisterCharacterKnockState(const char* image);
}
