#pragma once
#include <cstdint>

#include "Game/Flow/Arena/WorldObject.h"

// A world object in a player's colour: both its parts (the model and the body) take the faint
// tint of the player it stands for, kinds 0 to 3; any other kind leaves them as they are. The
// game flow shows, hides and trims its parts.
namespace Game
{
struct PlayerTintedObject : WorldObject
{
    int32_t value;
    int32_t tintKind;

    static PlayerTintedObject* New(VObject* owner, SpriteLayer* layer, int32_t value, int32_t tintKind);
    void Init(VObject* creator, SpriteLayer* onLayer, int32_t withValue, int32_t withTintKind);

    void ShowParts();
    void ShowPartsAgain();
    void HideParts();
    void DestroySecondPart();

private:
    void TintParts();
    void SetPartRenderers(bool enabled);
};

void RegisterPlayerTintedObjectClass(const char* image);
}
