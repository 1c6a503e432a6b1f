#pragma once
#include "Game/Sprites/SpriteObject.h"

// A sprite object with nothing of its own, which the game state makes at set-up and keeps; the
// second kind only forwards its construction to it.
namespace Game
{
struct PlainSpriteObject : SpriteObject
{
    static PlainSpriteObject* New(VObject* owner);
};

struct ForwardingSpriteObject : PlainSpriteObject
{
    static ForwardingSpriteObject* New(VObject* owner);
};

void RegisterPlainSpriteObjectClasses(const char* image);
}
