/*
 * Starts uniform scale tweens on a layer's sprites, one number filling all three components of the
 * vectors the layer tweens between.
 */
#include "Game/Flow/Widgets/SpriteScaleTween.h"

namespace Game
{
float CurrentSpriteScale(SpriteLayer* layer, SpriteId id)
{
    const SpriteRecord& sprite = layer->Record(id);
    return sprite.active ? sprite.scale : 0.0f;
}

void TweenSpriteScale(SpriteLayer* layer, SpriteId id, EaseKind easing, float from, float to, float duration, float delay)
{
    layer->AddTween(id, static_cast<int32_t>(SpriteTweenKind::Scale), static_cast<int32_t>(easing), QuorlEngine::Vector3 {from, from, from},
                    QuorlEngine::Vector3 {to, to, to}, duration, delay);
}

void TweenSpriteScaleTo(SpriteLayer* layer, SpriteId id, EaseKind easing, float to, float duration)
{
    // An inactive sprite reads as 0, so its tween starts from nothing, whatever scale its record
    // holds.
    TweenSpriteScale(layer, id, easing, CurrentSpriteScale(layer, id), to, duration, 0.0f);
}
}
