#pragma once
#include <cstdint>

#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/SpriteLayer.h"

// The uniform scale tweens the flow's buttons play on their sprites.
namespace Game
{
// The sprite's scale while it is active, 0 otherwise.
float CurrentSpriteScale(SpriteLayer* layer, SpriteId id);
// A scale tween (kind 2) from one uniform scale to another.
void TweenSpriteScale(SpriteLayer* layer, SpriteId id, EaseKind easing, float from, float to, float duration, float delay);
// A scale tween from the current scale, at once.
void TweenSpriteScaleTo(SpriteLayer* layer, SpriteId id, EaseKind easing, float to, float duration);
}
