#pragma once
#include "Platform/Vaxo/VaxoObject.h"

// A short daze after a collision: the character does nothing until the tuned hold time is over,
// then turns again.
namespace Game
{
struct Character;

struct CharacterStunState : VObject
{
    Character* owner;
    float enterTime;

    static CharacterStunState* New();
    void Enter(VObject* ownerObject);
    void Execute();
    void Exit() {}
};

void RegisterCharacterStunState(const char* image);
}
