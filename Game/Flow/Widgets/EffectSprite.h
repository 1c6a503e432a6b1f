#pragma once
#include <cstdint>

#include "Game/Sprites/SpriteLayer.h"

// A short-lived visual effect: a sprite with a model at a point of the scene. Given a lifetime, it
// posts the effect's expiry on message 9 for that many seconds later, and the game's scene
// handler frees the sprite (and so its model) then; without one, its creator frees the sprite.
// The object is not told of the expiry: its sprite id is stale afterwards. On a full layer no
// sprite is made (spriteId -1) and nothing is posted.
namespace Game
{
struct EffectSprite : VObject
{
    static constexpr int32_t kSpriteKind = 3;
    static constexpr int32_t kExpiryMessage = 9;

    int32_t spriteId;
    QuorlEngine::GameObject* model;

    static EffectSprite* New(SpriteLayer* layer, QuorlEngine::GameObject* modelPrefab, QuorlEngine::Vector3 position, float lifetime);
    void Init(SpriteLayer* layer, QuorlEngine::GameObject* modelPrefab, QuorlEngine::Vector3 position, float lifetime);
};

void RegisterEffectSpriteClass(const char* image);
}
