/*
 * Passes a single boolean on to one of Character's two static enlarge functions and keeps no state
 * of its own.
 */
#include "Game/Screens/EnlargeSwitch.h"

#include "Game/Characters/Character.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace Game
{
void EnlargeSwitch::Set(bool on)
{
    if (on)
        Character::SetEnlargeEnabled();
    else
        Character::ClearEnlargeEnabled();
}

void RegisterEnlargeSwitchClass(const char* image) { Vaxo::Class<EnlargeSwitch>(image, "Game", "EnlargeSwitch").Method<&EnlargeSwitch::Set>("Set"); }
}
