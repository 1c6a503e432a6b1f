#pragma once
#include "Platform/Vaxo/VaxoObject.h"

// A one-update global state: on its first update it hands the global role back to the
// character's arena state (the character enters it together with its idle state).
namespace Game
{
struct Character;

struct CharacterResetState : VObject
{
    Character* owner;

    static CharacterResetState* New();
    void Enter(VObject* ownerObject);
    void Execute();
    void Exit() {}
};

void RegisterCharacterResetState(const char* image);
}
