#pragma once
#include "Platform/Vaxo/VaxoObject.h"
#include "ScriptingAPI/Vectors.h"

namespace QuorlEngine
{
struct GameObject;
}

// The dash: the charge built while turning is released as a push along the heading, and while
// the player's button stays held the character keeps accelerating, harder when it pushes against
// its own motion. Letting go (or a freeze) turns it again.
namespace Game
{
struct Character;
struct CharacterMotion;

struct CharacterDashState : VObject
{
    static constexpr float kFadeSeconds = 0.2f;
    // A dash straight against the motion drives 1.8 times as hard.
    static constexpr float kAgainstMotionBoost = 0.8f;
    // The theme whose floor a dash kicks dust from.
    static constexpr int32_t kDustTheme = 3;

    Character* owner;
    CharacterMotion* body;
    QuorlEngine::GameObject* model;

    static CharacterDashState* New();
    // How much harder than its plain drive a dash along the heading accelerates the body at its
    // velocity: 1 along or across the motion, up to 1.8 straight against it.
    static float DriveFactor(QuorlEngine::Vector3 heading, QuorlEngine::Vector3 velocity);
    void Enter(VObject* ownerObject);
    void Execute();
    void Exit() {}
};

void RegisterCharacterDashState(const char* image);
}
