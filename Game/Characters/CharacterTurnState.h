#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
struct GameObject;
}

// Turning on the spot while the player's button is up: the heading turns at the character's turn
// rate for the time since the turn began, in the character's turning direction, once the arena
// state's start window is over. Holding the button dashes.
namespace Game
{
struct Character;
struct CharacterMotion;

struct CharacterTurnState : VObject
{
    static constexpr float kFadeSeconds = 0.25f;

    Character* owner;
    CharacterMotion* body;
    QuorlEngine::GameObject* model;
    // The last global state found to be an arena state: an object's class never changes, so the
    // class test runs once per state object rather than every frame.
    VObject* knownArenaState;

    static CharacterTurnState* New();
    void Enter(VObject* ownerObject);
    void Execute();
    void Exit() {}
    // Only while the character's arena state runs as the global state, past its start window.
    bool CanTurn();
};

void RegisterCharacterTurnState(const char* image);
}
